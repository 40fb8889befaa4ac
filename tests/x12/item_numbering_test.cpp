#include "x12/item_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// An 837 set with the given HL level codes, each HL followed by one NM1.
std::string hlSet(const std::vector<std::string>& levelCodes, std::string_view setType = "837") {
  std::string x12 = "ST*" + std::string(setType) + "*1~";
  int id = 1;
  for (const auto& code : levelCodes) {
    x12 += "HL*" + std::to_string(id++) + "**" + code + "~NM1*X~";
  }
  return x12 + "SE*1*1~";
}

// Rows whose item number in the set is given, as "row:item" texts.
std::vector<std::string> itemStarts(const SegmentTable& table) {
  std::vector<std::string> starts;
  for (std::size_t row : itemStartIndex(table, ItemNumbering::Set)) {
    starts.push_back(std::to_string(row) + ":" + table.columnText(row, Column::ItemInSet));
  }
  return starts;
}

TEST(ItemNumbering, WhichHlStartsAn837Item) {
  struct Case {
    const char* name;
    std::vector<std::string> codes;
    std::vector<std::string> starts;  // "row:item"
  };
  // Row 1 is ISA, row 2 ST; HL k sits at row 2 * k + 1.
  const Case cases[] = {
      {"one billing provider: the subscribers",
       {"20", "22", "22", "22", "22"},
       {"5:1", "7:2", "9:3", "11:4"}},
      {"as many billing providers as subscribers: the providers",
       {"20", "22", "20", "22"},
       {"3:1", "7:2"}},
      {"several providers, other subscriber count: the subscribers",
       {"20", "22", "22", "20", "22"},
       {"5:1", "7:2", "11:3"}},
      {"no billing provider: no items", {"22", "22"}, {"1:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = tableFrom(isaHeader() + hlSet(c.codes) + "IEA*1*1~");
    EXPECT_EQ(itemStarts(table), c.starts);
  }
}

TEST(ItemNumbering, ItemsOfOtherSetTypes) {
  struct Case {
    const char* name;
    std::string set;
    std::size_t items;
  };
  const Case cases[] = {
      {"277: HL 22", hlSet({"20", "21", "22", "22", "22"}, "277"), 3},
      {"835: CLP", "ST*835*1~BPR*I~CLP*A~SVC*1~CLP*B~CLP*C~SE*1*1~", 3},
      {"997: AK3 and AK4", "ST*997*1~AK1*HC~AK2*837~AK3*NM1~AK4*1~AK5*R~SE*1*1~", 2},
      {"999: IK3 and IK4", "ST*999*1~IK3*NM1~IK4*1~IK3*N3~SE*1*1~", 3},
      {"864: MSG", "ST*864*1~MSG*A~MSG*B~SE*1*1~", 2},
      {"276: none", hlSet({"20", "22"}, "276"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = tableFrom(isaHeader() + c.set + "IEA*1*1~");
    std::uint32_t highest = 0;
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      highest = std::max(highest, table.itemInSet(row).value_or(0));
    }
    EXPECT_EQ(highest, c.items);
  }
}

TEST(ItemNumbering, RowsCarryTheirItemUpToTheNextAndTheLastRowNone) {
  SegmentTable table =
      tableFrom(isaHeader() + hlSet({"20", "21", "22", "22", "22"}, "277") + "GE*1*1~IEA*1*1~");
  // Rows before the first item are empty; SE and GE carry the last item; IEA is never numbered.
  EXPECT_EQ(table.columnText(3, Column::ItemInSet), "");
  EXPECT_EQ(table.columnText(7, Column::ItemInSet), "1");
  EXPECT_EQ(table.columnText(8, Column::ItemInSet), "1");
  EXPECT_EQ(table.columnText(9, Column::ItemInSet), "2");
  EXPECT_EQ(table.columnText(13, Column::Identifier), "SE");
  EXPECT_EQ(table.columnText(13, Column::ItemInSet), "3");
  EXPECT_EQ(table.columnText(14, Column::ItemInSet), "3");
  EXPECT_EQ(table.columnText(15, Column::ItemInSet), "");
}

TEST(ItemNumbering, InterchangeNumbersRestartFileNumbersRunOn) {
  const std::string interchange = isaHeader() + "GS*HC~ST*835*1~CLP*A~CLP*B~SE*1*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(interchange + interchange);
  // Second interchange's CLPs are rows 12 and 13.
  EXPECT_EQ(table.columnText(12, Column::ItemInInterchange), "1");
  EXPECT_EQ(table.columnText(12, Column::ItemInFile), "3");
  EXPECT_EQ(table.columnText(13, Column::ItemInFile), "4");
  EXPECT_EQ((itemStartIndex(table, ItemNumbering::File)), (std::vector<std::size_t>{4, 5, 12, 13}));
  // Numbered by interchange, the sequence stops where the numbers restart.
  EXPECT_EQ((itemStartIndex(table, ItemNumbering::Interchange)), (std::vector<std::size_t>{4, 5}));
}

// Looked through in parts, the index is the one found in a single pass, whether the items come in
// order (file numbers) or restart (interchange and set numbers), wherever the parts begin; rows
// after the items move the boundaries along.
TEST(ItemNumbering, StartIndexInPartsMatchesOnePass) {
  const std::string interchange =
      isaHeader() +
      "GS*HC~ST*835*1~CLP*A~NM1*QC~CLP*B~SE*1*1~ST*835*2~CLP*C~CLP*D~NM1*QC~SE*1*2~"
      "GE*1*1~IEA*1*1~";
  std::string after;
  for (int rows = 0; rows < 20; ++rows, after += "REF*X~") {
    const SegmentTable table = tableFrom(interchange + interchange + after);
    for (ItemNumbering numbering :
         {ItemNumbering::File, ItemNumbering::Set, ItemNumbering::Interchange}) {
      const std::vector<std::size_t> onePass = itemStartIndex(table, numbering, 1);
      for (const unsigned parts : {0U, 2U, 3U, 5U, 8U}) {
        EXPECT_EQ(itemStartIndex(table, numbering, parts), onePass)
            << rows << " rows after, numbering " << static_cast<int>(numbering) << ", " << parts
            << " parts";
      }
    }
  }
}

TEST(ItemNumbering, HlCounts) {
  SegmentTable table = tableFrom(isaHeader() + hlSet({"20", "22", "22", "20"}) + "IEA*1*1~");
  EXPECT_EQ(countHlRows(table, HlLevelCode::BillingProvider), 2u);
  EXPECT_EQ(countHlRows(table, HlLevelCode::Subscriber), 2u);
}

}  // namespace
}  // namespace vellumar::x12
