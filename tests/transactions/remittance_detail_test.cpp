// The remittance detail and EOB: golden texts of remittances we wrote, in both views and as EOB,
// and the rules the goldens cannot show on their own.
#include "transactions/remittance_detail.h"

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

// Checks remittance texts in two ways. The parameterised test loads a sample file, renders one
// remittance in one form and compares every line with a stored text. The smaller tests put a few
// claim rows between a fixed envelope and trailer, build a segment table from them and look for
// particular lines in the result. Both paths make a RemittanceContext over the table first, and
// both number remittances from 1. Most checks compare whole lines, so leading blanks count.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/remittance835/";

// Matches a whole line exactly, so a test that looks for an indented line must spell out its
// indent.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the position of the first exact match, or -1 when there is none. Callers assert on the
// result before using it as an index, because -1 would point before the first line.
std::ptrdiff_t indexOf(const std::vector<std::string>& lines, std::string_view line) {
  const auto found = std::find(lines.begin(), lines.end(), line);
  return found == lines.end() ? -1 : found - lines.begin();
}

// --- Golden texts -------------------------------------------------------------------------------

enum class Form { Summary, Loops, Eob };

// One remittance of one file in one form. The remittance number counts from 1 across the file, and
// both file names are relative to kDataDir.
struct GoldenCase {
  const char* file;
  int remittance;
  Form form;
  const char* golden;
};

const GoldenCase kGoldens[] = {
    {"four-remittances.835", 1, Form::Summary, "remittance1.summary.txt"},
    {"four-remittances.835", 1, Form::Loops, "remittance1.loops.txt"},
    {"four-remittances.835", 1, Form::Eob, "remittance1.eob.txt"},
    {"four-remittances.835", 2, Form::Summary, "remittance2.summary.txt"},
    {"four-remittances.835", 2, Form::Eob, "remittance2.eob.txt"},
    {"four-remittances.835", 4, Form::Summary, "remittance4.summary.txt"},
};

class GoldenRemittance : public ::testing::TestWithParam<GoldenCase> {};

// The load is asserted before a context is made, so a missing or unreadable sample stops with the
// loader's message and not with a long list of differing lines.
TEST_P(GoldenRemittance, MatchesTheStoredText) {
  const GoldenCase& c = GetParam();
  x12::LoadedFile file = x12::loadX12File(kDataDir + c.file);
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  RemittanceContext context(file.table);
  // The EOB comes from a function of its own, while the other two forms are views of the same
  // function. That is why Eob is decided first and the view is chosen only for the rest.
  const std::vector<std::string> lines =
      c.form == Form::Eob ? remittanceEobLines(context, c.remittance)
                          : remittanceDetailLines(context, c.remittance,
                                                  c.form == Form::Loops ? RemittanceView::Loops
                                                                        : RemittanceView::Summary);
  const std::string goldenPath = kDataDir + c.golden;
  vellumar::testing::expectGoldenLines(lines, goldenPath);
}

// Each entry of kGoldens becomes a separate test, so a new stored text needs only a new entry
// there.
INSTANTIATE_TEST_SUITE_P(OurRemittances, GoldenRemittance, ::testing::ValuesIn(kGoldens));

// --- Rules on small fixtures --------------------------------------------------------------------

const std::string kEnvelope = isaHeader() +
                              "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~"
                              "BPR*I*10*C*ACH~N1*PR*PAYER~N1*PE*PAYEE~LX*1~";
// Closes the set, group and interchange opened by kEnvelope, with the same control numbers 0009, 9
// and 000000001. The segment count in SE is fixed at 9, whatever rows a test puts between.
const std::string kTrailer = "SE*9*0009~GE*1*9~IEA*1*000000001~";

// Renders remittance k, counted from 1, in the summary view. The table is a named local so that it
// outlives the context made from it. The lines returned are strings of their own and stay valid
// after both are gone.
std::vector<std::string> summary(const std::string& remittances, int k = 1) {
  const x12::SegmentTable table = tableFrom(kEnvelope + remittances + kTrailer);
  RemittanceContext context(table);
  return remittanceDetailLines(context, k, RemittanceView::Summary);
}

std::vector<std::string> eob(const std::string& remittances, int k = 1) {
  const x12::SegmentTable table = tableFrom(kEnvelope + remittances + kTrailer);
  RemittanceContext context(table);
  return remittanceEobLines(context, k);
}

// There are two views, so asking for the next one twice comes back to the start.
TEST(RemittanceDetail, ViewsAlternate) {
  EXPECT_EQ(nextRemittanceView(RemittanceView::Summary), RemittanceView::Loops);
  EXPECT_EQ(nextRemittanceView(RemittanceView::Loops), RemittanceView::Summary);
}

// The patient row (QC) stands before the subscriber row (IL) in the data, yet the subscriber is
// printed first: the order belongs to the view, not to the file.
TEST(RemittanceDetail, SubscriberIdentificationComesBeforeThePatient) {
  const auto lines = summary("CLP*A*1*10*10~NM1*QC*1*DOE*JANE~NM1*IL*1*DOE*JOHN*Q***MI*SUB9~");
  // Stops the test before the fixed positions below are read from a list that is too short.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Subscriber:");
  EXPECT_EQ(lines[1], "     JOHN Q. DOE");
  EXPECT_EQ(lines[2], "     Subscriber Member Identification Number :  SUB9");
  EXPECT_EQ(lines[3], "Patient:");
  EXPECT_EQ(lines[4], "     JANE DOE");
}

TEST(RemittanceDetail, AdjustmentGroupAndReasonWithItsDescription) {
  const auto lines = summary("CLP*A*1*20*0~CAS*CO*45*20~");
  // CAS*CO*45*20 holds group CO, reason 45 and amount 20. The group line is found first and the
  // five lines expected after it are compared as a block, so their order is checked as well.
  const auto group = indexOf(lines, "Claim Adjustment Group = (CO)  Contractual Obligations");
  ASSERT_GE(group, 0);
  // "Reason Description = " is 21 characters long, so the wrapped lines of the description start
  // under its first word.
  const std::string indent(21, ' ');
  const std::vector<std::string> expected{
      "Claim Adjustment Reason Code = 45",
      "Reason Description = Charge exceeds fee schedule/maximum",
      indent + "allowable or contracted/legislated", indent + "fee arrangement.",
      "Claim Adjustment Amount = 20.00"};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lines.begin() + group + 1));
}

TEST(RemittanceDetail, RemarkCodeWrittenWithItsZeroIsExplained) {
  // The remark code is the third element of MOA; the two before it are empty. It is shown under
  // the reason code label, with its description on the next line.
  const auto lines = summary("CLP*A*1*20*0~MOA***MA01~");
  const auto code = indexOf(lines, "Claim Adjustment Reason Code = MA01");
  ASSERT_GE(code, 0);
  EXPECT_TRUE(lines[static_cast<std::size_t>(code) + 1].starts_with("Remark Description = Alert:"));
}

TEST(RemittanceDetail, OnlyTheRenderingIdentifiersPresentAreShown) {
  const auto lines = summary("CLP*A*1*20*0~REF*1B*BS1~");
  EXPECT_TRUE(contains(lines, "Rendering Provider Blue SHIELD ID = BS1"));
  // Only the start of each line is compared, so a Blue Cross line fails the test whatever value
  // follows, even an empty one.
  for (const std::string& line : lines)
    EXPECT_FALSE(line.starts_with("Rendering Provider Blue Cross"));
}

TEST(RemittanceDetail, ProviderAdjustmentsOfTheLastRemittanceAndOfTheOthers) {
  // Both PLB rows follow the last claim. The second carries two adjustments, FB for 5 and L6:Y for
  // 1, and both belong to Segment(2).
  const std::string remittances =
      "CLP*A*1*10*10~CLP*B*1*20*20~PLB*P1*20241231*WO:X1*-10~PLB*P2*20241231*FB*5*L6:Y*1~";
  // For the last remittance the adjustments are counted and each line names its segment number.
  // WO:X1 is split at the colon into reason WO and ID X1.
  const auto last = summary(remittances, 2);
  EXPECT_TRUE(contains(last, "Provider Adjustment Segments : 2"));
  EXPECT_TRUE(contains(last, "Provider Adjustment Reference ID Segment(2) : P2"));
  EXPECT_TRUE(contains(last, "Provider Adjustment Reason Code Segment(2) : L6"));
  EXPECT_TRUE(contains(last, "Provider Adjustment Reason ID Segment(1) : X1"));
  // An earlier remittance shows the same adjustments without a segment count or segment numbers;
  // there the number in the label counts the adjustment. The amount stays as written, -10 and not
  // -10.00.
  const auto first = summary(remittances, 1);
  EXPECT_FALSE(contains(first, "Provider Adjustment Segments : 2"));
  EXPECT_TRUE(contains(first, "Provider Adjustment Reference ID : P1"));
  EXPECT_TRUE(contains(first, "Provider Adjustment Reason Code ID 1 : X1"));
  EXPECT_TRUE(contains(first, "Provider Adjustment Amount 1 : -10"));
}

// Remittance 2 is the only claim of the second set, so remittance numbers run on across sets. The
// adjustment segments do not: SECOND1 is numbered 1 although FIRST stands earlier in the table.
TEST(RemittanceDetail, ProviderAdjustmentsOfASecondSetAreItsOwn) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0001~CLP*A*1*1*1~"
                "PLB*FIRST*20241231*WO*1~SE*3*0001~ST*835*0002~CLP*B*1*1*1~"
                "PLB*SECOND1*20241231*WO*1~PLB*SECOND2*20241231*WO*2~SE*4*0002~GE*2*9~"
                "IEA*1*000000001~");
  RemittanceContext context(table);
  const auto lines = remittanceDetailLines(context, 2, RemittanceView::Summary);
  EXPECT_TRUE(contains(lines, "Provider Adjustment Reference ID Segment(1) : SECOND1"));
  EXPECT_TRUE(contains(lines, "Provider Adjustment Reference ID Segment(2) : SECOND2"));
}

// The heading depends on the SVC row alone, as the two fixtures are otherwise the same.
TEST(RemittanceEob, NoServiceLinesNoHeading) {
  EXPECT_FALSE(contains(eob("CLP*A*1*10*10~"), std::string(kEobHeading)));
  EXPECT_TRUE(contains(eob("CLP*A*1*10*10~SVC*HC:1*10*10~"), std::string(kEobHeading)));
}

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// Columns: date to 12, procedure to 18, modifiers to 29, billed in 9, allowed in 9 from 39,
// deductible in 9 after 43, co-insurance in 9 from 62, co-pay from 70, adjusted from 81, paid
// from 90; blanks are only added.
TEST(RemittanceEob, ServiceRowsKeepTheirColumns) {
  // The expected row is a std::string because it is put together from pieces, which lets each
  // column's width be read and added up.
  struct Case {
    const char* what;
    const char* line;
    std::string row;
  };
  // In the first case 12 + 6 + 11 columns lead to the billed amount at 29. Allowed starts at 39,
  // deductible at 48, co-insurance at 62, co-pay at 71, adjusted at 81 and paid at 90.
  // CAS*PR*1*5*1*2*10 gives deductible 5 and co-insurance 10; the 1 between them is a quantity and
  // is passed over. Billed, allowed and deductible get two decimals, the others stay as written.
  // In the last case the modifiers run to column 49 and push the next amounts right, but paid
  // still lands at 90.
  const Case cases[] = {
      {"every column",
       "SVC*HC:99213:25*100*70~DTM*472*20240101~CAS*PR*1*5*1*2*10~CAS*PR*3*7~CAS*CO*45*8~"
       "AMT*B6*92~",
       "01/01/2024  99213 25 " + blanks(8) + "   100.00" + blanks(1) + "    92.00" + "     5.00" +
           blanks(5) + "       10" + "        7" + blanks(1) + "        8" + "       70"},
      {"the allowed amount reads .00 when absent", "SVC*HC:A1*5*5~",
       blanks(12) + "A1" + blanks(15) + "     5.00" + blanks(1) + "      .00" + blanks(42) +
           "        5"},
      {"unaligned amounts stand apart from the allowed amount", "SVC*HC:A1*5*5~AMT*B6*5~AMT*T2*4~",
       blanks(12) + "A1" + blanks(15) + "     5.00" + blanks(1) + "     5.00" + " 4.00" +
           blanks(37) + "        5"},
      {"no billed amount, no allowed amount", "SVC*HC:A1**5~",
       blanks(12) + "A1" + blanks(76) + "        5"},
      {"a long modifier list is not shortened", "SVC*HC:X:M1:M2:M3:M4:A LONG DESCRIPTION*1*1~",
       blanks(12) + "X" + blanks(5) + "M1 M2 M3 M4 A LONG DESCRIPTION " + "     1.00" +
           "      .00" + blanks(3) + blanks(11) + blanks(9) + "        1"},
  };
  // All cases share one claim and differ in their service rows. The row under test is the one
  // straight after the heading.
  for (const Case& c : cases) {
    const auto lines = eob(std::string("CLP*A*1*10*10~") + c.line);
    const auto heading = indexOf(lines, kEobHeading);
    ASSERT_GE(heading, 0) << c.what;
    EXPECT_EQ(lines[static_cast<std::size_t>(heading) + 1], c.row) << c.what;
  }
}

TEST(RemittanceEob, NamesLastNameFirstAndPeriodAsDates) {
  const auto lines =
      eob("CLP*A*1*10*10**12*PCN~NM1*QC*1*DOE*JANE*Q~DTM*232*20240101~DTM*233*20240102~");
  EXPECT_EQ(lines[0], "Explanation of Benefits");
  EXPECT_TRUE(contains(lines, "     DOE Q. JANE"));
  const auto filing = indexOf(lines, "Payer Claim Control Number = PCN");
  // The line before this one is read next, so position 0 would not do and the check is for greater
  // than, not greater or equal.
  ASSERT_GT(filing, 0);
  EXPECT_TRUE(
      lines[static_cast<std::size_t>(filing) - 1].starts_with("Claim Filing Indicator = (12)"));
  EXPECT_TRUE(contains(lines, "     Claim Statement Period Start = 01/01/2024"));
  EXPECT_TRUE(contains(lines, "       Billed Amount = 10.00"));
}

}  // namespace
}  // namespace vellumar::transactions
