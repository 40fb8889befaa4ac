// The 277 response detail: golden texts of the responses of our claim status file, the rules the
// goldens cannot show on their own, and the configured screen layout.
#include "transactions/claim_status_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Three routes lead to claimStatusDetail: stored files compared with golden texts, short bodies
// wrapped by detailOf for single rules, and one interchange shown with a configured layout. Each
// builds a segment table, puts HierarchyItems over it and asks for a response by number. The table
// is kept as a named local next to the items until the lines have been made.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/claim_status/";

// Matches a whole line, not a part of it, so indents and trailing blanks in the expected text
// count.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct GoldenCase {
  std::size_t response;
  const char* golden;
};

// Responses are numbered from 1; number 4 lies past the end of the file and still has a text to
// match.
const GoldenCase kGoldens[] = {
    {1, "status.response1.txt"},  // subscriber, address, every STC element, service lines
    {2, "status.response2.txt"},  // patient under a subscriber without address
    {3, "status.response3.txt"},  // under the second payer, unlisted entity
    {4, "status.response4.txt"},  // a response the file does not hold
};

class GoldenStatusDetail : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenStatusDetail, MatchesTheStoredText) {
  const GoldenCase& c = GetParam();
  x12::LoadedFile file = x12::loadX12File(kDataDir + "status.277");
  // Stops here with the loader's message, so that a missing or unreadable file does not show up as
  // a golden text difference.
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  HierarchyItems items(file.table);
  const std::vector<std::string> lines = claimStatusDetail(items, c.response, ScreenLayout{});
  const std::string goldenPath = kDataDir + c.golden;
  vellumar::testing::expectGoldenLines(lines, goldenPath);
}

INSTANTIATE_TEST_SUITE_P(StatusFile, GoldenStatusDetail, ::testing::ValuesIn(kGoldens));

// The body is placed under the first payer and must end each segment with "~". After it comes a
// second payer whose subscriber has a name and an address, all containing NEXT. A lookup that runs
// past the end of response 1 therefore picks up text that a test can recognise.
std::vector<std::string> detailOf(std::string_view body) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() + "GS*HN*S*R*20240101*1200*1*X*005010X212~ST*277*0001~" +
                "HL*1**20*1~NM1*PR*2*PAYER~" + std::string(body) +
                "HL*9**20*1~NM1*PR*2*NEXT~HL*10*9*22*0~NM1*IL*1*NEXT*ONE~N3*NEXT STREET~"
                "N4*NEXTTOWN*CA*90001~SE*9*0001~GE*1*1~IEA*1*000000001~");
  HierarchyItems items(table);
  return claimStatusDetail(items, 1, ScreenLayout{});
}

TEST(ClaimStatusDetail, StatusCodesTextsAndEntity) {
  // STC01 is split into F2, 88 and IL, which give the codes line and then one text each; the
  // amount is STC04.
  const std::vector<std::string> lines =
      detailOf("HL*2*1*22*0~NM1*IL*1*DOE*JOHN~STC*F2:88:IL*20240110*WQ*150.00~");
  EXPECT_TRUE(contains(lines, "      Claim Status Codes: F2 88 IL "));
  EXPECT_TRUE(contains(lines, "      Finalized Denied"));
  // Seven blanks, one more than the indent of six: the status text itself begins with a blank and
  // also ends with one, and both are kept.
  EXPECT_TRUE(
      contains(lines, "       Entity not eligible for benefits for submitted dates of service. "));
  EXPECT_TRUE(contains(lines, "      Claim Status Entity : Insured or Subscriber"));
  EXPECT_TRUE(contains(lines, "      Total Claim Amount : 150.00"));
}

TEST(ClaimStatusDetail, NoAddressIsAnEmptyLineNeverTheNextResponses) {
  const std::vector<std::string> lines = detailOf("HL*2*1*22*0~NM1*IL*1*DOE*JOHN~STC*A1:20~");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Subscriber:");
  EXPECT_EQ(lines[1], "      JOHN DOE");
  // The address keeps its place as an empty line, although an N3 and N4 follow later under the
  // next payer.
  EXPECT_EQ(lines[2], "");
  for (const std::string& line : lines) EXPECT_EQ(line.find("NEXT"), std::string::npos) << line;
}

TEST(ClaimStatusDetail, ADateRangeGivesNoDateOfService) {
  const std::vector<std::string> range =
      detailOf("HL*2*1*22*0~NM1*IL*1*DOE~DTP*472*RD8*20240101-20240102~");
  const std::vector<std::string> single = detailOf("HL*2*1*22*0~NM1*IL*1*DOE~DTP*472*D8*20240101~");
  // Searches for the label anywhere in a line, because a date of service with any value would be
  // wrong for a range.
  EXPECT_FALSE(std::any_of(range.begin(), range.end(), [](const std::string& line) {
    return line.find("Date of Service") != std::string::npos;
  }));
  EXPECT_TRUE(contains(single, "      Date of Service : 01/01/2024"));
}

TEST(ClaimStatusDetail, ConfiguredLayoutReplacesTheDefault) {
  const std::string x12 = isaHeader() + "ST*277*0001~HL*1**20*1~HL*2*1*22*0~NM1*IL*1*DOE*JOHN~" +
                          "TRN*2*CLM0001~STC*F2:88*1*WQ*150~SE*5*0001~IEA*1*1~";
  const x12::SegmentTable table = tableFrom(x12);
  HierarchyItems items(table);
  // In SUBLNAME,10,1,2 the last two numbers are the row, counted from 1, and the blanks before the
  // text. TRACEID at column 0, CLAIMSTATUS1 on row 61 and SUBFNAME with 0 as its first number must
  // leave no text.
  const shell::ConfiguredFieldLists lists = shell::configuredFieldLists(
      "[X12837SCREEN]\nTITLE=SUBLNAME,10,1,2\nFIELD=CLAIMTOTALAMOUNT,6,1,20\n"
      "FIELD=TRACEID,3,2,0\nFIELD=CLAIMSTATUS1,30,61,1\nFIELD=SUBFNAME,0,3,1\n");
  const std::vector<std::string> lines = claimStatusDetail(items, 1, screenLayout(lists));
  // The whole screen of 65 lines is compared, so anything left over from the default layout fails
  // too. On the first line, 2 blanks, DOE and 15 blanks make the 20 characters before the amount.
  std::vector<std::string> expected(65);
  expected[0] = "  DOE" + std::string(15, ' ') + "150.00";  // the amount starts at position 21
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace vellumar::transactions
