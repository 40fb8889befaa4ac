#include "x12/number_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vellumar::x12 {
namespace {

// Runs appended, changed row by row and cut short read as a plain record per row does, across
// block boundaries and with runs of every length, with the blocks' notes and without.
TEST(NumberRuns, ReadAsOneRecordPerRow) {
  std::mt19937 random(64);
  for (int round = 0; round < 200; ++round) {
    const std::size_t rowCount = 1 + random() % 400;
    std::vector<std::uint32_t> plain(rowCount + 1);
    // Every other round without the blocks' notes, as a part of a build keeps its runs.
    NumberRuns runs(round % 2 == 0);
    std::uint32_t record = 0;
    std::uint32_t runCount = 0;
    // Most rounds number each run by its own index, as the builds do, until a row takes another.
    const bool ownIndices = round % 4 != 0;
    for (std::size_t row = 1; row <= rowCount; ++row) {
      if (row == 1 || random() % (1 + round % 40) == 0) {
        const std::uint32_t next = ownIndices && random() % 50 != 0 ? runCount : row;
        record = row > 1 && random() % 3 == 0 ? record : next;
      }
      if (row == 1 || record != plain[row - 1]) ++runCount;
      plain[row] = record;
      runs.append(row, record);
    }
    for (int change = 0; change < round % 5; ++change) {
      const std::size_t row = 1 + random() % rowCount;
      const auto value = static_cast<std::uint32_t>(random() % 4);
      plain[row] = value;
      runs.assign(row, value, rowCount);
    }
    std::size_t kept = rowCount;
    if (round % 3 == 0) {
      kept = 1 + random() % rowCount;
      runs.truncate(kept);
    }
    for (std::size_t row = 1; row <= kept; ++row) {
      ASSERT_EQ(runs.recordOf(row), plain[row]) << "round " << round << ", row " << row;
      std::size_t last = row;
      while (last < kept && plain[last + 1] == plain[row]) ++last;
      ASSERT_EQ(runs.lastRowOfRun(row, kept), last) << "round " << round << ", row " << row;
    }
  }
}

// A run that begins where the last began replaces its record, and one with the record before
// continues that run.
TEST(NumberRuns, ARunAtTheLastRunsRowReplacesItsRecord) {
  NumberRuns runs;
  runs.append(1, 0);
  runs.append(5, 2);
  runs.append(5, 0);
  EXPECT_EQ(runs.recordOf(7), 0u);
  EXPECT_EQ(runs.lastRowOfRun(2, 9), 9u);
  runs.append(8, 0);
  EXPECT_EQ(runs.lastRowOfRun(1, 9), 9u);
  runs.append(9, 4);
  EXPECT_EQ(runs.recordOf(9), 4u);
  EXPECT_EQ(runs.lastRowOfRun(3, 9), 8u);
}

}  // namespace
}  // namespace vellumar::x12
