// The items of a 27x set: where each begins, where it ends (never in the next information
// source), the cached row lists and the interchange of a row.
#include "transactions/hierarchy_items.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x12/table_cutting.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Rows: 1 ISA, 2 GS, 3 ST, 4 HL*20, 5 NM1*PR, 6 HL*22, 7 NM1*IL, 8 HL*23, 9 NM1*QC, 10 STC,
// 11 HL*20, 12 NM1*PR, 13 HL*22, 14 NM1*IL, 15 SE, 16 GE, 17 IEA.
const std::string kTwoSources = isaHeader() +
                                "GS*HN*S*R*20240101*1200*1*X*005010X212~ST*277*0001~"
                                "HL*1**20*1~NM1*PR*2*FIRST~HL*2*1*22*1~NM1*IL*1*DOE~"
                                "HL*3*2*23~NM1*QC*1*DOE~STC*A1:20~"
                                "HL*4**20*1~NM1*PR*2*SECOND~HL*5*4*22*0~NM1*IL*1*ROE~"
                                "SE*12*0001~GE*1*1~IEA*1*000000001~";

// A half-open range of 1-based rows: end is the row after the last one that belongs to the item.
struct RangeCase {
  const char* what;
  std::size_t item;
  std::size_t first;
  std::size_t end;
};

// Item 1 starts at the HL*22 in row 6 and takes rows 6 to 10, dependent and STC included, because
// row 11 opens the next source. Item 2 takes rows 13 to 16, so SE and GE are inside and the IEA in
// row 17 is not.
const RangeCase kRanges[] = {
    {"a dependent loop belongs to its subscriber; the next source does not", 1, 6, 11},
    {"the last item runs to the end of its set's numbered rows", 2, 13, 17},
    {"an item the table does not hold is empty", 3, 0, 0},
    {"item 0 is empty", 0, 0, 0},
};

TEST(HierarchyItems, ItemRowsAreBoundedToTheirOwnHierarchy) {
  const x12::SegmentTable table = tableFrom(kTwoSources);
  HierarchyItems items(table);
  for (const RangeCase& c : kRanges) {
    SCOPED_TRACE(c.what);
    const RowRange rows = items.itemRows(c.item);
    // Rows count from 1, so a first row of 0 in the table can stand for "must be empty".
    if (c.first == 0) {
      EXPECT_TRUE(rows.empty());
    } else {
      EXPECT_EQ(rows.first, c.first);
      EXPECT_EQ(rows.end, c.end);
    }
  }
  // Items are counted by the HL*22 rows, 6 and 13; the dependent's HL*23 in row 8 adds none.
  EXPECT_EQ(items.subscriberLoopCount(), 2u);
}

// The source alone makes no item, so even item 1 has to be an empty range.
TEST(HierarchyItems, ASetWithoutSubscribersHasNoItems) {
  const x12::SegmentTable table = tableFrom(
      isaHeader() + "GS*HN*S*R*1*1*1*X*1~ST*277*0001~HL*1**20*1~SE*2*0001~GE*1*1~IEA*1*1~");
  HierarchyItems items(table);
  EXPECT_EQ(items.subscriberLoopCount(), 0u);
  EXPECT_TRUE(items.itemRows(1).empty());
}

TEST(HierarchyItems, RowListsAndInterchanges) {
  // Appended to the 17 rows above, this interchange takes rows 18 to 25: ST is row 20 and NM1*PR
  // row 22.
  const std::string second = isaHeader('*', ':', '~', "000000002") +
                             "GS*HN*S*R*1*1*2*X*1~ST*277*0002~HL*1**20*1~NM1*PR*2*THIRD~"
                             "SE*2*0002~GE*1*2~IEA*1*000000002~";
  const x12::SegmentTable table = tableFrom(kTwoSources + second);
  HierarchyItems items(table);
  // The qualifier leaves out the NM1 rows of IL and QC: 7, 9 and 14.
  EXPECT_EQ(items.rowsWith("NM1", "PR"), (std::vector<std::size_t>{5, 12, 22}));
  // The third argument asks for the whole identifier, which keeps the STC in row 10 out.
  EXPECT_EQ(items.rowsWith("ST", "", true), (std::vector<std::size_t>{3, 20}));
  // "ST" as a beginning also takes the STC row.
  EXPECT_EQ(items.rowsWith("ST", ""), (std::vector<std::size_t>{3, 10, 20}));
  const RowRange first = items.interchangeOf(7);
  EXPECT_EQ(first.first, 1u);
  EXPECT_EQ(first.end, 18u);
  const RowRange last = items.interchangeOf(22);
  EXPECT_EQ(last.first, 18u);
  // The last interchange has no following ISA to end it, so its end is one past the table's last
  // row.
  EXPECT_EQ(last.end, table.rowCount() + 1);
}

// In the whole file POE would be item 3, after the two items of the first interchange. Once cut
// out, the table reports another numbering and POE has to be found as item 1; asking by the file's
// number would find nothing.
TEST(HierarchyItems, AnInterchangeCutNumbersItsItemsFromOne) {
  const std::string second = isaHeader('*', ':', '~', "000000002") +
                             "GS*HN*S*R*1*1*2*X*1~ST*277*0002~HL*1**20*1~NM1*PR*2*THIRD~"
                             "HL*2*1*22*0~NM1*IL*1*POE~SE*4*0002~GE*1*2~IEA*1*000000002~";
  const x12::SegmentTable whole = tableFrom(kTwoSources + second);
  EXPECT_EQ(itemNumberingOf(whole), x12::ItemNumbering::File);
  // Its per-file numbers go on from the first interchange's two items.
  const x12::SegmentTable cut = x12::cutInterchange(whole, 2);
  EXPECT_EQ(itemNumberingOf(cut), x12::ItemNumbering::Interchange);
  HierarchyItems items(cut);
  const RowRange rows = items.itemRows(1);
  ASSERT_FALSE(rows.empty());
  // Rows are those of the cut table, not of the whole file, and the text comes without its
  // terminator.
  EXPECT_EQ(cut.text(rows.first), "HL*2*1*22*0");
  EXPECT_EQ(cut.text(rows.first + 1), "NM1*IL*1*POE");
  EXPECT_TRUE(items.itemRows(2).empty());
}

}  // namespace
}  // namespace vellumar::transactions
