/*
 * Compares places worked out on demand, by one or several writers at once, with those of a single
 * walk over the whole table. The test divides the wanted rows into blocks, lets the writers ask
 * for their blocks in parallel, and joins what was handed over in block order. The joined rows
 * must then be the wanted range, without gaps or repeats.
 */
#include "guides/places_on_demand.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/parallel_parts.h"
#include "support/test_support.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// Sets of different lengths, one without a guide, so that stretches end at sets.
x12::SegmentTable manySets() {
  std::string file = isaHeader() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
  for (int set = 0; set < 12; ++set) {
    file += "ST*837*" + std::to_string(set) + "*005010X222A1~BHT*0019*00*1*20240101*1200*CH~";
    // A set has set % 4 + 1 claims of five segments, so with ST, BHT and SE the sets are 8, 13, 18
    // or 23 rows long. The whole table has 195 rows.
    for (int claim = 0; claim <= set % 4; ++claim) {
      file += "HL*1**20*1~NM1*85*2*CLINIC*****XX*1234567893~HL*2*1*22*0~NM1*IL*1*DOE~ZZZ*1~";
    }
    file += "SE*9*" + std::to_string(set) + "~";
  }
  file +=
      "GE*12*1~GS*HS*S*R*20240101*1200*2*X*005010X279A1~ST*270*1*005010X279A1~"
      "BHT*0022*13*1*20240101*1200~SE*3*1~GE*1*2~IEA*2*000000001~";
  return tableFrom(file);
}

// Whatever the rows asked for, the stretches and the writers, each row gets the place a walk of
// the whole table gives it, and every row asked for is handed over once, in stretches in order.
TEST(PlacesOnDemand, GiveWhatAWalkOfTheWholeTableGives) {
  const x12::SegmentTable table = manySets();
  const GuidePlaces whole = GuidePlaces::of(table);
  const std::size_t rows = table.rowCount();
  struct Case {
    std::size_t first;
    std::size_t last;
    std::size_t rowsInAStretch;
    std::size_t rowsInABlock;
  };
  // The stretches range from a single row to more than the table holds; the last two cases ask for
  // two rows in the middle and for the last row alone.
  const std::vector<Case> cases = {
      {1, rows, 10, 7}, {1, rows, 1, 1}, {1, rows, 1000, 5}, {40, 41, 10, 3}, {rows, rows, 10, 4},
  };
  for (const Case& c : cases) {
    for (const unsigned writers : {1U, 4U}) {
      PlacesOnDemand places(table, c.first, c.last, writers, c.rowsInAStretch);
      std::vector<std::size_t> handed;
      // Rounds up: 195 rows in blocks of 7 give (194 + 7) / 7 = 28 blocks, the last one short.
      const std::size_t blocks = (c.last - c.first + c.rowsInABlock) / c.rowsInABlock;
      // One list per block, sized beforehand: a block belongs to one writer, so no two threads
      // touch the same list and no lock is needed.
      std::vector<std::vector<std::size_t>> byBlock(blocks);
      shell::runParts(writers, [&](unsigned part) {
        // Writer 1 of 4 takes blocks 1, 5, 9 and so on, so neighbouring blocks are asked for by
        // different threads.
        for (std::size_t k = part; k < blocks; k += writers) {
          const std::size_t from = c.first + k * c.rowsInABlock;
          // The end is inclusive and cut at the last wanted row: block 27 of 7 rows starts at 190
          // and ends at 195, not 196.
          places.forRows(from, std::min(c.last, from + c.rowsInABlock - 1),
                         [&](std::size_t a, std::size_t b, const GuidePlaces& walked) {
                           for (std::size_t row = a; row <= b; ++row) {
                             EXPECT_EQ(walked.segment(row), whole.segment(row)) << row;
                             EXPECT_EQ(walked.loop(row), whole.loop(row)) << row;
                             byBlock[k].push_back(row);
                           }
                         });
        }
      });
      for (const auto& block : byBlock) handed.insert(handed.end(), block.begin(), block.end());
      ASSERT_EQ(handed.size(), c.last - c.first + 1) << c.first << ".." << c.last;
      // Row first + i at index i proves both the order and that no row came twice.
      for (std::size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i], c.first + i);
    }
  }
  EXPECT_EQ(GuidePlaces::notesOf(table), whole.notes());
  // The one note comes from the 270 set, for which there is no guide.
  ASSERT_EQ(whole.notes().size(), 1u);
}

}  // namespace
}  // namespace vellumar::guides
