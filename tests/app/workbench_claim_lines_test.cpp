// The segments of one claim found around any of its rows: an 837's CLM with its service lines up
// to the next claim or level, an 835's CLP with its service payments up to the next CLP.
#include <gtest/gtest.h>

#include <string>

#include "app/workbench_claim_lines.h"
#include "support/test_support.h"

namespace vellumar::app {
namespace {

// The row of the first segment whose text begins with `start`, from `from` on.
std::size_t rowStarting(const x12::SegmentTable& table, std::string_view start,
                        std::size_t from = 1) {
  for (std::size_t row = from; row <= table.rowCount(); ++row) {
    if (table.text(row).starts_with(start)) return row;
  }
  return 0;
}

TEST(WorkbenchClaimLines, AClaimRunsFromItsClmToTheNextClaimOrLevel) {
  const x12::SegmentTable table = testing::tableFrom(
      "ISA*00~GS*HC~ST*837*0001~BHT*0019~HL*3*2*23*0~PAT*19~"
      "CLM*PCN1*100~DTP*431*D8*20240101~LX*1~SV1*HC:99213*60~DTP*472*D8*20240101~LX*2~"
      "SV1*HC:99214*40~HL*4*2*23*0~CLM*PCN2*50~LX*1~SV1*HC:99211*50~SE*16*0001~GE*1*1~"
      "IEA*1*1~");
  const std::size_t first = rowStarting(table, "CLM*PCN1");
  const std::size_t second = rowStarting(table, "CLM*PCN2");
  struct Case {
    std::size_t row;
    std::optional<RowRange> expected;
  };
  const Case cases[] = {
      {first, RowRange{first, first + 6}},                               // the CLM itself
      {rowStarting(table, "SV1*HC:99214"), RowRange{first, first + 6}},  // a service line
      {second + 2, RowRange{second, second + 2}},                        // the last, before SE
      {rowStarting(table, "PAT*"), std::nullopt},                        // before any claim
      {rowStarting(table, "HL*4"), std::nullopt},                        // a level between
      {rowStarting(table, "SE*"), std::nullopt},
      {1, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<RowRange> found = claimRowsAt(table, c.row);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.row;
    if (!found) continue;
    EXPECT_EQ(found->first, c.expected->first) << c.row;
    EXPECT_EQ(found->last, c.expected->last) << c.row;
  }
  EXPECT_EQ(segmentsText(table, {second, second + 2}), "CLM*PCN2*50~\nLX*1~\nSV1*HC:99211*50~\n");
}

TEST(WorkbenchClaimLines, APaymentRunsFromItsClpToTheNextClp) {
  const x12::SegmentTable table = testing::tableFrom(
      "ISA*00~GS*HP~ST*835*1~BPR*I~LX*1~CLP*INV1*1*150~CAS*CO*45*24.5~SVC*HC:99214*150~"
      "DTM*472*20240215~CLP*INV2*4*40~NM1*QC*1*EXAMPLE~LX*2~CLP*INV3*1*10~PLB*X~SE*14*1~");
  const std::size_t first = rowStarting(table, "CLP*INV1");
  EXPECT_EQ(claimRowsAt(table, first + 3)->first, first);
  EXPECT_EQ(claimRowsAt(table, first + 3)->last, first + 3);
  const std::size_t second = rowStarting(table, "CLP*INV2");
  EXPECT_EQ(claimRowsAt(table, second)->last, second + 1);  // up to the next header number
  const std::size_t third = rowStarting(table, "CLP*INV3");
  EXPECT_EQ(claimRowsAt(table, third)->last, third);  // up to the provider adjustment
  EXPECT_FALSE(claimRowsAt(table, rowStarting(table, "PLB*")));
  EXPECT_FALSE(claimRowsAt(table, rowStarting(table, "BPR*")));
}

}  // namespace
}  // namespace vellumar::app
