// The eligibility detail: golden texts of the loops of our eligibility response, the rules the
// goldens cannot show on their own, and the information receiver of the loop's own interchange.
#include "transactions/eligibility_detail.h"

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

// Both the golden and the rule tests end in eligibilityDetail, which takes the hierarchy of a
// table, a loop number and the transaction type. The golden tests load a stored response; the
// others build complete interchanges from short bodies, and one joins two of them in a single
// table. The type is an argument of its own, so a test has to pass the one its text carries.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/eligibility/";

// Compares complete lines, so a label with a different number of blanks does not match.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct GoldenCase {
  std::size_t loop;
  const char* golden;
};

// Loops are numbered from 1 through the file.
const GoldenCase kGoldens[] = {
    {1, "benefits.loop1.txt"},  // subscriber, dependent, receiver, traces, dates, four benefits
    {2, "benefits.loop2.txt"},  // request validation and inquiry, no benefits
};

class GoldenBenefitsDetail : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenBenefitsDetail, MatchesTheStoredText) {
  const GoldenCase& c = GetParam();
  x12::LoadedFile file = x12::loadX12File(kDataDir + "benefits.271");
  // Fatal, with the loader's message, as there is no use comparing the lines of a table that did
  // not load.
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  HierarchyItems items(file.table);
  const std::vector<std::string> lines = eligibilityDetail(items, c.loop, "271");
  const std::string goldenPath = kDataDir + c.golden;
  vellumar::testing::expectGoldenLines(lines, goldenPath);
}

INSTANTIATE_TEST_SUITE_P(BenefitsFile, GoldenBenefitsDetail, ::testing::ValuesIn(kGoldens));

// The control number goes into both the ISA and the IEA, so each result is a complete interchange
// and several can be joined into one file. The payer is always HL 1; bodies add the levels from 2
// on. Some start at HL*3*2 without any HL 2, so the detail has to cope with a parent that is not
// there.
std::string interchange(std::string_view control, std::string_view type, std::string_view body) {
  return isaHeader('*', ':', '~', control) + "GS*HB*S*R*20240101*1200*1*X*005010X279A1~ST*" +
         std::string(type) + "*0001~HL*1**20*1~NM1*PR*2*PAYER~" + std::string(body) +
         "SE*9*0001~GE*1*1~IEA*1*" + std::string(control) + "~";
}

// One type serves both ST01 and the detail call, which keeps the text and the request in step.
// Only the first loop is read.
std::vector<std::string> detailOf(std::string_view type, std::string_view body) {
  const x12::SegmentTable table = tableFrom(interchange("000000001", type, body));
  HierarchyItems items(table);
  return eligibilityDetail(items, 1, type);
}

// The field what only labels a failure; line is one full line that the detail must contain,
// whatever else it shows.
struct RuleCase {
  const char* what;
  const char* type;
  const char* body;
  const char* line;
};

// For a subscriber, NM108 chooses the label: MI gives Member Number, ZZ gives Mutually Defined and
// others, such as 34, plain ID. A dependent's identifier shows the qualifier itself, as in
// "Dependent MI :  77". Names put the middle initial, with a period, between last and first name,
// so DOE*JANE*Q becomes "DOE Q. JANE".
const RuleCase kRules[] = {
    {"member number of an MI identifier", "271", "HL*3*2*22*0~NM1*IL*1*DOE*JOHN****MI*123~",
     "          Member Number : 123"},
    {"mutually defined of a ZZ identifier", "271", "HL*3*2*22*0~NM1*IL*1*DOE*JOHN****ZZ*9~",
     "          Mutually Defined : 9"},
    {"ID of any other", "271", "HL*3*2*22*0~NM1*IL*1*DOE*JOHN****34*999~", "          ID : 999"},
    {"a 270 is a request", "270", "HL*3*2*22*0~NM1*IL*1*DOE~", "Request"},
    {"the dependent's name under its heading", "271",
     "HL*3*2*22*1~NM1*IL*1*DOE*JOHN~HL*4*3*23*0~NM1*03*1*DOE*JANE*Q~", "     DOE Q. JANE"},
    {"the dependent's identifier", "271",
     "HL*3*2*22*1~NM1*IL*1*DOE*JOHN~HL*4*3*23*0~NM1*03*1*DOE*JANE****MI*77~",
     "     Dependent MI :  77"},
    {"the receiver's identifier type", "271",
     "HL*2*1*21*1~NM1*1P*1*WELBY*MARCUS****XX*1234567893~HL*3*2*22*0~NM1*IL*1*DOE~",
     "       National Provider Identifier : 1234567893"},
    {"a benefit with its service type", "271", "HL*3*2*22*0~NM1*IL*1*DOE~EB*1*IND*30**Gold Plan~",
     "Service Type Code : 30"},
    {"a positive amount", "271", "HL*3*2*22*0~NM1*IL*1*DOE~EB*C*IND*30***23*25~",
     "Monetary Amount : 25"},
    {"the female gender", "271", "HL*3*2*22*0~NM1*IL*1*DOE~DMG*D8*19700101*F~",
     "          Gender : Female"},
};

// Cases go on after a failure, and the trace names the one that failed.
TEST(EligibilityDetail, Rules) {
  for (const RuleCase& c : kRules) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(contains(detailOf(c.type, c.body), c.line));
  }
}

TEST(EligibilityDetail, DependentHeadingReplacesTheEmptyLine) {
  // Level 22 has no NM1 here, so the subscriber's name line is empty. The heading takes that line
  // over instead of following it, which puts the dependent's name at index 2 and not 3.
  const std::vector<std::string> lines =
      detailOf("271", "HL*3*2*22*1~HL*4*3*23*0~NM1*03*1*DOE*JANE*Q~");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Response");
  EXPECT_EQ(lines[1], "Dependent:");  // no subscriber name: its empty line becomes the heading
  EXPECT_EQ(lines[2], "     DOE Q. JANE");
  EXPECT_EQ(lines[3], "");
}

TEST(EligibilityDetail, ZeroAmountAndUnlistedCodesShowNothing) {
  const std::vector<std::string> lines =
      detailOf("271", "HL*3*2*22*0~NM1*IL*1*DOE~EB*1*IND*30**Gold Plan***0~EB*ZZ*QQQ~");
  // Counts the lines that begin with a label. Calling rfind with position 0 tests only the start
  // of the line, so the same words further in do not count.
  const auto starting = [&lines](std::string_view label) {
    return std::count_if(lines.begin(), lines.end(),
                         [label](const std::string& line) { return line.rfind(label, 0) == 0; });
  };
  EXPECT_EQ(starting("Monetary Amount"), 0);
  // Two EB segments but one line: IND is listed and QQQ is not, and an unlisted level adds no
  // line, not even an empty label.
  EXPECT_EQ(starting("Coverage Level"), 1);  // IND's, never one for QQQ
  // The same holds for the first element: 1 gives a line and ZZ gives none.
  EXPECT_EQ(starting("Benefit Eligability Information"), 1);
  EXPECT_TRUE(contains(lines, "Plan Description : Gold Plan"));
  // This label has no blank after its colon, unlike the plan line above.
  EXPECT_TRUE(contains(lines, "Benefit Eligability Information :Active Coverage"));
}

TEST(EligibilityDetail, TheReceiverOfTheLoopsOwnInterchange) {
  // Both interchanges use the same HL numbers 1, 2 and 3. A search for parent 2 from the top of
  // the table would find FIRST CLINIC for either loop, so the right receiver has to come from the
  // loop's own interchange.
  const std::string first = interchange(
      "000000001", "271", "HL*2*1*21*1~NM1*1P*2*FIRST CLINIC*****XX*111~HL*3*2*22*0~NM1*IL*1*DOE~");
  const std::string second =
      interchange("000000002", "271",
                  "HL*2*1*21*1~NM1*1P*2*SECOND CLINIC*****XX*222~HL*3*2*22*0~NM1*IL*1*ROE~");
  const x12::SegmentTable table = tableFrom(first + second);
  HierarchyItems items(table);
  // Loops are counted across interchanges: number 2 is ROE, the only subscriber of the second one.
  const std::vector<std::string> lines = eligibilityDetail(items, 2, "271");
  EXPECT_TRUE(contains(lines, "     ROE "));
  // The blanks at the end belong to the line: an organisation has no first or middle name to fill
  // those places.
  EXPECT_TRUE(contains(lines, "Information Receiver  : SECOND CLINIC  "));
  EXPECT_TRUE(contains(lines, "       National Provider Identifier : 222"));
}

}  // namespace
}  // namespace vellumar::transactions
