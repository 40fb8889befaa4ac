// Which identifiers each block of rows holds: every answer agrees with a walk over the rows, in
// blocks of a few identifiers, of many distinct ones and of identifiers longer than seven bytes.
#include "transactions/identifier_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::tableFrom;

constexpr std::size_t kBlock = IdentifierBlocks::kRowsABlock;

// Rows of CLP, CAS and SVC; one block with a PLB near its end, one of forty distinct identifiers
// and one holding an identifier of ten bytes.
std::string rowsOfThreeKinds() {
  std::string text = "ST*835*1~";
  const char* const kinds[] = {"CLP", "CAS", "SVC"};
  for (std::size_t row = 2; row <= 5 * kBlock + 100; ++row) {
    const std::size_t block = (row - 1) / kBlock;
    if (block == 1 && row % kBlock == 1000) {
      text += "PLB*1~";
    } else if (block == 2) {
      text += "Z" + std::to_string(row % 40) + "*1~";
    } else if (block == 3 && row % kBlock == 7) {
      text += "CLPLONGERID*1~";
    } else {
      text += std::string(kinds[row % 3]) + "*1~";
    }
  }
  return text;
}

TEST(IdentifierBlocks, AgreesWithAWalkOverTheRows) {
  const x12::SegmentTable table = tableFrom(rowsOfThreeKinds());
  const IdentifierBlocks blocks(table);
  ASSERT_EQ(blocks.blockCount(), (table.rowCount() + kBlock - 1) / kBlock);
  const auto walk = [&](std::string_view start, std::size_t first, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t row = first; row < end; ++row) {
      count += x12::beginsWith(table.identifier(row), start) ? 1 : 0;
    }
    return count;
  };
  for (const std::string_view start :
       {"CLP", "C", "CL", "PLB", "Z1", "Z39", "CLPLONGERID", "CLPLONGERIDX", "ST", "SE", "", "Q"}) {
    for (std::size_t b = 0; b < blocks.blockCount(); ++b) {
      const std::size_t first = IdentifierBlocks::firstRowOf(b);
      const std::size_t end = std::min(table.rowCount() + 1, IdentifierBlocks::firstRowOf(b + 1));
      // A block may be said to hold what it lacks only when it is walked row by row.
      if (walk(start, first, end) > 0) {
        EXPECT_TRUE(blocks.mayHold(b, start)) << start << b;
      }
    }
    for (const auto& [first, end] : {std::pair<std::size_t, std::size_t>{1, table.rowCount()},
                                     {1, table.rowCount() + 1},
                                     {kBlock + 5, 4 * kBlock + 3},
                                     {3 * kBlock + 1, 4 * kBlock + 1},
                                     {7, 7}}) {
      EXPECT_EQ(blocks.countBeginningWith(start, first, end), walk(start, first, end))
          << start << " " << first << " " << end;
    }
  }
  // Blocks of a few identifiers are passed over for any other; the one of forty is always walked.
  EXPECT_FALSE(blocks.mayHold(0, "PLB"));
  EXPECT_TRUE(blocks.mayHold(1, "PLB"));
  EXPECT_FALSE(blocks.mayHold(1, "Z1"));
  EXPECT_FALSE(blocks.mayHold(0, "CLPLONGERID"));
  EXPECT_TRUE(blocks.mayHold(3, "CLPLONG"));
  EXPECT_TRUE(blocks.mayHold(2, "Q"));
}

}  // namespace
}  // namespace vellumar::transactions
