#include "x12/table_cutting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "x12/table_search.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

std::vector<std::string> identifiersAndItems(const SegmentTable& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    rows.push_back(std::string(table.identifier(row)) + ":" +
                   table.columnText(row, Column::ItemInSet) + "/" +
                   table.columnText(row, Column::ItemInFile) + "/" +
                   table.columnText(row, Column::ItemInInterchange));
  }
  return rows;
}

std::vector<std::string> texts(const SegmentTable& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) rows.emplace_back(table.text(row));
  return rows;
}

const std::string kThreeSets =
    isaHeader() + "GS*HC~ST*997*1~AK1*HC~SE*1*1~ST*997*2~AK1*HC~AK3*NM1~SE*1*2~ST*997*3~AK1*HC~SE*1*3~"
                  "GE*3*1~IEA*1*1~";

TEST(TableCutting, SetCutTakesTheEnvelope) {
  SegmentTable table = tableFrom(kThreeSets);
  EXPECT_EQ(texts(cutSet(table, 2)),
            (std::vector<std::string>{std::string(table.text(1)),
                                      "GS*HC", "ST*997*2", "AK1*HC", "AK3*NM1", "SE*1*2",
                                      "GE*3*1", "IEA*1*1"}));
  EXPECT_EQ(texts(cutSet(table, 3)),
            (std::vector<std::string>{std::string(table.text(1)), "GS*HC", "ST*997*3", "AK1*HC",
                                      "SE*1*3", "GE*3*1", "IEA*1*1"}));
  EXPECT_TRUE(cutSet(table, 4).empty());
}

TEST(TableCutting, SetCutRenumbersItems) {
  // An 837 set cut numbers subscriber HLs from 1 in columns 8, 10 and 11, "0" before the first.
  const std::string x12 = isaHeader() +
                          "GS*HC~ST*837*1~HL*1**20~HL*2*1*22~SE*1*1~"
                          "ST*837*2~HL*1**20~HL*2*1*22~CLM*A~SE*1*2~GE*2*1~IEA*1*1~";
  SegmentTable cut = cutSet(tableFrom(x12), 2);
  EXPECT_EQ(identifiersAndItems(cut),
            (std::vector<std::string>{"ISA://", "GS://", "ST:0/0/0", "HL:0/0/0", "HL:1/1/1",
                                      "CLM:1/1/1", "SE:1/1/1", "GE:1/1/1", "IEA:1/1/1"}));
  // A 997 cut copies column 8 into columns 10 and 11.
  SegmentTable ack = cutSet(tableFrom(kThreeSets), 2);
  for (std::size_t row = 3; row <= 6; ++row) {
    EXPECT_EQ(ack.columnText(row, Column::ItemInFile), ack.columnText(row, Column::ItemInSet));
    EXPECT_EQ(ack.columnText(row, Column::ItemInInterchange), ack.columnText(row, Column::ItemInSet));
  }
  EXPECT_EQ(ack.columnText(5, Column::ItemInSet), "1");
}

TEST(TableCutting, InterchangeCut) {
  const std::string one = isaHeader() + "GS*HC~ST*835*1~CLP*A~SE*1*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(one + one);
  SegmentTable first = cutInterchange(table, 1);
  ASSERT_EQ(first.rowCount(), 7u);
  EXPECT_EQ(first.identifier(7), "IEA");
  // The last interchange ends with the table's second-last row: its GE.
  SegmentTable last = cutInterchange(table, 2);
  ASSERT_EQ(last.rowCount(), 6u);
  EXPECT_EQ(last.identifier(6), "GE");
  EXPECT_EQ(findInBlock(last, 1, EnvelopeValue::SetType, "ISA"), "835");
  EXPECT_TRUE(cutInterchange(table, 3).empty());
}

TEST(TableCutting, MergeNumbersItemsAcrossSets) {
  const std::string x12 = isaHeader() +
                          "GS*HP~ST*835*1~BPR*I~CLP*A~CLP*B~SE*1*1~"
                          "ST*835*2~BPR*I~CLP*C~SVC*1~CLP*D~CLP*E~SE*1*2~GE*2*1~IEA*1*1~";
  SegmentTable merged = mergeSets(tableFrom(x12));
  EXPECT_EQ(identifiersAndItems(merged),
            (std::vector<std::string>{"ISA://", "GS://", "ST://", "BPR://", "CLP:1/1/1", "CLP:2/2/2",
                                      "SE:2/2/2", "CLP:3/3/3", "SVC:3/3/3", "CLP:4/4/4",
                                      "CLP:5/5/5", "SE:5/5/5", "GE:5/5/5"}));
}

TEST(TableSearch, EnvelopeValuesAndCounts) {
  const std::string x12 = isaHeader('*', ':', '~', "000000042") +
                          "GS*HC~ST*837*1*005010X222A1~NM1*40*2*RECEIVER~NM1*41*2*SUBMITTER~"
                          "HL*1**20~HL*2*1*22~HL*3*2*22~NM1*85*2*CLINIC~SE*1*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(x12);
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::SetType, "ISA"), "837");
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::InterchangeControlNumber, "ISA"), "000000042");
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::ConventionReference, "ST"), "005010X222A1");
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::SubmitterName, "ST"), "SUBMITTER");
  EXPECT_EQ(findInBlock(table, 2, EnvelopeValue::SetType, "ST"), "");
  EXPECT_EQ(countSegments(table, "HL"), 2u);
  EXPECT_EQ(countSegments(table, "NM185"), 1u);
  EXPECT_EQ(countSegments(table, "NM1"), 3u);
  EXPECT_EQ(countExactly(table, "ST"), 1u);
}

}  // namespace
}  // namespace vellumar::x12
