// Loads every X12 file of the shared sample corpus: public files written by others, the closest
// thing to what users open. Skipped when the corpus is not beside the project.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "support/test_support.h"
#include "x12/file_loader.h"
#include "x12/file_reader.h"
#include "x12/table_builder.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::x12 {
namespace {

struct Expected {
  int interchanges = -1;
  int sets = -1;
};

// The corpus describes each file's envelope counts ("ISA=1 ... ST=2") in its provenance notes.
std::map<std::string, Expected> expectedCounts() {
  std::map<std::string, Expected> counts;
  std::ifstream in(testing::corpusDir() / "PROVENANCE.tsv");
  std::string line;
  const std::regex isa(R"(\bISA=(\d+))"), st(R"(\bST=(\d+))");
  while (std::getline(in, line)) {
    std::string path = line.substr(0, line.find('\t'));
    std::smatch match;
    Expected expected;
    if (std::regex_search(line, match, isa)) expected.interchanges = std::stoi(match[1]);
    if (std::regex_search(line, match, st)) expected.sets = std::stoi(match[1]);
    counts[path] = expected;
  }
  return counts;
}

TEST(CorpusX12, EveryFileLoadsAndCuts) {
  auto files = testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  const auto expected = expectedCounts();
  int loadedFiles = 0;
  for (const auto& file : files) {
    const std::string relative = std::filesystem::relative(file, testing::corpusDir()).string();
    if (relative.rfind("hl7/", 0) == 0) continue;
    SCOPED_TRACE(relative);
    LoadedFile loaded = loadX12File(file.string(), {true, nullptr});
    if (relative.find("no_isa") != std::string::npos ||
        relative.find("blue_cross") != std::string::npos) {
      EXPECT_EQ(loaded.status, LoadStatus::NoInterchange);
      continue;
    }
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.message;
    ++loadedFiles;
    const SegmentTable& table = loaded.table;
    EXPECT_EQ(table.identifier(1), "ISA");

    auto found = expected.find(relative);
    if (found != expected.end() && found->second.interchanges >= 0) {
      // The last row (an IEA) is never examined, so ISA rows are all counted.
      EXPECT_EQ(static_cast<int>(countExactly(table, "ISA")), found->second.interchanges);
    }
    if (found != expected.end() && found->second.sets >= 0 &&
        relative.find("tigershark__835") == std::string::npos) {
      EXPECT_EQ(static_cast<int>(countExactly(table, "ST")), found->second.sets);
    }

    // The fast build agrees with the byte-at-a-time rules on real files.
    auto bytes = readWholeFile(file.string());
    SegmentTable slow =
        buildSegmentTableByteByByte(bytes, loaded.isaOffset, table.rowCount(), loaded.delimiters);
    ASSERT_EQ(slow.rowCount(), table.rowCount());
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      ASSERT_EQ(slow.text(row), table.text(row)) << "row " << row;
      ASSERT_EQ(slow.columnText(row, Column::ItemInFile),
                table.columnText(row, Column::ItemInFile));
    }

    // Every interchange and set can be cut out; every cut starts with its envelope.
    const std::size_t interchanges = countExactly(table, "ISA");
    for (std::size_t k = 1; k <= interchanges; ++k) {
      SegmentTable cut = cutInterchange(table, k);
      ASSERT_FALSE(cut.empty());
      EXPECT_EQ(cut.identifier(1), "ISA");
    }
    const std::size_t sets = countExactly(table, "ST");
    for (std::size_t k = 1; k <= sets; ++k) {
      SegmentTable cut = cutSet(table, k);
      ASSERT_FALSE(cut.empty());
      EXPECT_EQ(cut.identifier(1), "ISA");
    }
    if (sets > 1) {
      EXPECT_FALSE(mergeSets(table).empty());
    }
  }
  EXPECT_GT(loadedFiles, 40);
}

}  // namespace
}  // namespace vellumar::x12
