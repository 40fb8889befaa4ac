// Every X12 file of the shared corpus walked through the implementation guides: the walk in parts
// gives what one walk gives, and each set with a guide has its header and trailer placed. Public
// files written by others; skipped when the corpus is not beside the project.
#include <gtest/gtest.h>

#include <string>

#include "guides/guide_places.h"
#include "guides/table_walk.h"
#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::guides {
namespace {

TEST(CorpusGuides, EveryFileWalksInPartsAsInOneAndPlacesItsSetEnvelopes) {
  const auto files = testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  std::size_t walked = 0;
  std::size_t guided = 0;
  for (const auto& file : files) {
    const x12::LoadedFile loaded = x12::loadX12File(file.string(), {true, nullptr});
    if (loaded.status != x12::LoadStatus::Loaded) continue;
    SCOPED_TRACE(file.string());
    const x12::SegmentTable& table = loaded.table;
    const GuidePlaces places = GuidePlaces::of(table);
    ASSERT_EQ(places.rowCount(), table.rowCount());
    TableWalker one(table, 1);
    bool inGuidedSet = false;
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      const RowPlace place = one.next();
      ASSERT_EQ(places.segment(row), place.place.segment) << "row " << row;
      const std::string_view id = table.identifier(row);
      if (id == "ST") {
        inGuidedSet = place.guide.has_value();
        guided += inGuidedSet;
      }
      if (inGuidedSet && (id == "ST" || id == "SE")) {
        EXPECT_TRUE(place.place.placed()) << "row " << row << " " << id;
        // (The 277 X212 guide keeps its SE in a table wrapper of its own.)
        if (id == "ST") {
          EXPECT_EQ(places.loopId(row), "ST_LOOP") << "row " << row;
        }
      }
    }
    ++walked;
  }
  EXPECT_GT(walked, 20u);
  EXPECT_GT(guided, 20u);
}

}  // namespace
}  // namespace vellumar::guides
