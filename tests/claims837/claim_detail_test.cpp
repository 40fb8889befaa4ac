// The claim detail: golden texts of one professional, one institutional and one dental claim group
// in every view, the rules the goldens cannot show on their own, the window's buttons through a
// scripted port, and every claim group of the shared corpus.
#include "claims837/claim_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/claim_detail_presenter.h"
#include "claims837/claim_fields.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// The directory comes from the build as a string literal, so the goldens are found whatever
// directory the tests are run from.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/claims837/";

// Compares whole lines, with their leading and trailing spaces. A line with the right words and
// the wrong indentation is not found.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// --- Golden texts -------------------------------------------------------------------------------

struct GoldenCase {
  // The 837 and its golden are both named relative to kDataDir.
  const char* file;
  DetailView view;
  const char* golden;
};

// Every claim type in every view, nine texts in all. A change to the layout of one view touches
// the goldens of all three types.
const GoldenCase kGoldens[] = {
    {"professional.837", DetailView::Narrative, "professional.narrative.txt"},
    {"professional.837", DetailView::Loops, "professional.loops.txt"},
    {"professional.837", DetailView::Form, "professional.form.txt"},
    {"institutional.837", DetailView::Narrative, "institutional.narrative.txt"},
    {"institutional.837", DetailView::Loops, "institutional.loops.txt"},
    {"institutional.837", DetailView::Form, "institutional.form.txt"},
    {"dental.837", DetailView::Narrative, "dental.narrative.txt"},
    {"dental.837", DetailView::Loops, "dental.loops.txt"},
    {"dental.837", DetailView::Form, "dental.form.txt"},
};

class GoldenDetail : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDetail, MatchesTheStoredText) {
  const GoldenCase& c = GetParam();
  x12::LoadedFile file = x12::loadX12File(kDataDir + c.file);
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  ClaimFieldContext context(file.table);
  // Only claim group 1 of each file has a golden text. Other group numbers are covered by the
  // small fixtures and the corpus test.
  const std::vector<std::string> lines = claimDetailLines(context, 1, c.view);
  const std::string goldenPath = kDataDir + c.golden;
  vellumar::testing::expectGoldenLines(lines, goldenPath);
}

INSTANTIATE_TEST_SUITE_P(ThreeClaimTypes, GoldenDetail, ::testing::ValuesIn(kGoldens));

// --- Rules on small fixtures --------------------------------------------------------------------

const std::string kEnvelope =
    isaHeader() + "GS*HC*S*R*20240101*1200*7*X*005010X222A1~ST*837*0001~BHT*0019*00*B1~";
// The SE count is 1 for every fixture, however many segments lie between envelope and trailer, and
// the detail still comes out in full.
const std::string kTrailer = "SE*1*0001~GE*1*7~IEA*1*000000001~";

// Builds the table and the context for a single call and returns the lines by value, so nothing in
// the result depends on the two locals.
std::vector<std::string> narrative(const std::string& x12, int group = 1) {
  x12::SegmentTable table = tableFrom(x12);
  ClaimFieldContext context(table);
  return claimDetailLines(context, group, DetailView::Narrative);
}

// The third step leads from the form back to the narrative, so repeated changes of view never
// reach an end.
TEST(ClaimDetail, ViewsCycleNarrativeLoopsForm) {
  EXPECT_EQ(nextDetailView(DetailView::Narrative), DetailView::Loops);
  EXPECT_EQ(nextDetailView(DetailView::Loops), DetailView::Form);
  EXPECT_EQ(nextDetailView(DetailView::Form), DetailView::Narrative);
}

// Works on the text and not on a number: a point anywhere means that nothing is added, so "100.5"
// is not padded to two places, and an empty amount becomes just ".00".
TEST(ClaimDetail, AmountDisplayFormAddsCentsOnlyWithoutAPoint) {
  EXPECT_EQ(amountDisplayForm("100"), "100.00");
  EXPECT_EQ(amountDisplayForm("100.5"), "100.5");
  EXPECT_EQ(amountDisplayForm(""), ".00");
}

TEST(ClaimDetail, ClaimHeadingsOnlyForAGroupOfSeveralClaims) {
  const std::string oneBiller = "NM1*41*2*SUBCO~HL*1**20*1~NM1*85*2*CLINIC~";
  // Two CLM segments under one subscriber HL form one claim group with two claims. The LX numbers
  // start again at 1 in the second claim.
  const std::vector<std::string> two =
      narrative(kEnvelope + oneBiller +
                "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~CLM*A1*100~LX*1~SV1*HC:1*100~"
                "CLM*A2*25.5~LX*1~SV1*HC:2*25.5~" +
                kTrailer);
  EXPECT_TRUE(contains(two, "   Claim : 1"));
  EXPECT_TRUE(contains(two, "   Claim : 2"));
  EXPECT_TRUE(contains(two, "Claim ID : A1   Claim Amount : 100.00"));
  EXPECT_TRUE(contains(two, "Claim ID : A2   Claim Amount : 25.5"));

  const std::vector<std::string> one =
      narrative(kEnvelope + oneBiller +
                "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~CLM*A1*100~LX*1~SV1*HC:1*100~" + kTrailer);
  // Looks for the start of the heading without its number, so a heading with any number would
  // fail. The three leading spaces keep the "Claim ID : " line from matching.
  EXPECT_FALSE(std::any_of(one.begin(), one.end(),
                           [](const std::string& l) { return l.starts_with("   Claim : "); }));
}

TEST(ClaimDetail, ServiceLinesStopAtTheFirstLineWithoutAProcedure) {
  const std::vector<std::string> lines =
      narrative(kEnvelope +
                "HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~CLM*A1*60~"
                "LX*1~SV1*HC:99211*10~LX*2~SV1*HC:99212*20~LX*3~SV1*HC:99213*30~"
                "LX*4~SV1*HC*0~LX*5~SV1*HC:99215*50~" +
                kTrailer);
  EXPECT_TRUE(contains(lines, "   Service Line 1 : "));
  EXPECT_TRUE(contains(lines, "   Service Line 3 : "));
  EXPECT_TRUE(contains(lines, "        Service Line Amount : 30.00"));
  EXPECT_FALSE(contains(lines, "   Service Line 4 : "));
  EXPECT_FALSE(contains(lines, "   Service Line 5 : "));
}

TEST(ClaimDetail, EverySecondaryIdOfARenderingProviderHasItsLine) {
  const std::vector<std::string> lines =
      narrative(kEnvelope +
                "HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~CLM*A1*60~"
                "NM1*82*1*CHEN*LI****XX*222~REF*G2*PROV1~REF*LU*LOC7~LX*1~SV1*HC:99211*60~" +
                kTrailer);
  EXPECT_TRUE(contains(lines, "   Rendering Provider : LI CHEN"));
  const auto rendering = std::find(lines.begin(), lines.end(), "   Rendering Provider : LI CHEN");
  ASSERT_NE(rendering, lines.end());
  // The provider line and the three after it are read by index below, which needs at least four
  // lines from here to the end.
  ASSERT_GE(lines.end() - rendering, 4);
  // Checks the indentation and the value and leaves the label between them open. The first line
  // carries the identifier from NM109, and the two REF lines follow in the order of the segments.
  EXPECT_TRUE(rendering[1].starts_with("      ") && rendering[1].ends_with(" : 222"));
  EXPECT_TRUE(rendering[2].starts_with("     ") && rendering[2].ends_with("  :  PROV1"));
  EXPECT_TRUE(rendering[3].starts_with("     ") && rendering[3].ends_with("  :  LOC7"));
}

// Two billing provider HLs, each with one subscriber below it. Group 1 is then HL 2 and group 2 is
// HL 4, and each has to show the provider above it in the hierarchy, not the first one of the set.
TEST(ClaimDetail, SeveralBillingProvidersShowTheHierarchicalLevel) {
  const std::string x12 =
      kEnvelope +
      "NM1*41*2*SUBCO~"
      "HL*1**20*1~NM1*85*2*FIRST BILLER*****XX*111~N3*1 A ST~N4*AURORA*IL*60501~"
      "HL*2*1*22*0~SBR*P*18~NM1*IL*1*ONE*AL~CLM*X1*10~LX*1~SV1*HC:1*10~"
      "HL*3**20*1~NM1*85*2*SECOND BILLER*****XX*222~"
      "HL*4*3*22*0~SBR*P*18~NM1*IL*1*TWO*BO~CLM*X2*20~LX*1~SV1*HC:2*20~" +
      kTrailer;
  const std::vector<std::string> first = narrative(x12, 1);
  EXPECT_TRUE(contains(first, "Hierarchial Claim Level"));
  EXPECT_TRUE(contains(first, "   Billing Provider : FIRST BILLER"));
  // 22 spaces are the width of "   Billing Provider : ", so the address starts below the name. If
  // that label changes, this number has to change with it.
  EXPECT_TRUE(contains(first, std::string(22, ' ') + "1 A ST"));
  EXPECT_FALSE(contains(first, "   Batch Level"));
  const std::vector<std::string> second = narrative(x12, 2);
  EXPECT_TRUE(contains(second, "   Billing Provider : SECOND BILLER"));

  // The counterpart with a single billing provider: the heading is "Batch Level" and the
  // hierarchical one is absent, so exactly one of the two headings shows in either fixture.
  const std::vector<std::string> single =
      narrative(kEnvelope +
                "HL*1**20*1~NM1*85*2*ONLY BILLER~HL*2*1*22*0~SBR*P*18~NM1*IL*1*ONE*AL~"
                "CLM*X1*10~LX*1~SV1*HC:1*10~" +
                kTrailer);
  EXPECT_TRUE(contains(single, "   Batch Level"));
  EXPECT_FALSE(contains(single, "Hierarchial Claim Level"));
}

// A table without rows stands for the extreme case of missing data. The narrative keeps its fixed
// labels around empty values, and ".00" is what amountDisplayForm makes of an empty amount.
// Without a known claim type the other two views have no lines at all.
TEST(ClaimDetail, AnEmptySetGivesLabelsWithEmptyValues) {
  x12::SegmentTable table;
  ClaimFieldContext context(table);
  const std::vector<std::string> lines = claimDetailLines(context, 1, DetailView::Narrative);
  const std::vector<std::string> expected = {"Subscriber:",
                                             "       ",
                                             "       Coverage",
                                             "         ",
                                             "Claim ID :    Claim Amount : .00",
                                             "",
                                             "Claim Type : Claim Type Error",
                                             ""};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(claimDetailLines(context, 1, DetailView::Loops).empty());
  EXPECT_TRUE(claimDetailLines(context, 1, DetailView::Form).empty());
}

// The CLM has a place of service and the HI a diagnosis, yet neither is shown: without a service
// line the claim type is not known, and the block that would print them depends on the type.
TEST(ClaimDetail, AClaimWithoutAServiceLineHasNoTypeBlock) {
  x12::SegmentTable table =
      tableFrom(kEnvelope +
                "HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~"
                "CLM*A1*60***11:B:1~HI*ABK:J069~" +
                kTrailer);
  ClaimFieldContext context(table);
  const std::vector<std::string> lines = claimDetailLines(context, 1, DetailView::Narrative);
  // A check for absence also passes when the text is never printed at all, so these prefixes have
  // to follow any change to the labels in the detail.
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("   Place of Sevice") || l.starts_with("   (DX1)");
  }));
  // The claim type is the last line but one, with an empty line behind it. The corpus test relies
  // on the same place.
  EXPECT_EQ(lines[lines.size() - 2], "Claim Type : Claim Type Error");
  EXPECT_TRUE(claimDetailLines(context, 1, DetailView::Loops).empty());
  EXPECT_TRUE(claimDetailLines(context, 1, DetailView::Form).empty());
}

TEST(ClaimDetail, TheClaimCountGivenDecidesTheClaimsShown) {
  x12::LoadedFile file = x12::loadX12File(kDataDir + "professional.837");
  ClaimFieldContext context(file.table);
  ASSERT_EQ(claimCount(context, 1), 2);
  const std::vector<std::string> first = buildClaimDetail(context, 1, DetailView::Narrative, 1);
  // The count passed in limits the claims shown and is not corrected to the number in the group.
  // Here 1 leaves out PCN1002, and passing the real count of 2 gives the same lines as
  // claimDetailLines.
  EXPECT_TRUE(contains(first, "Claim ID : PCN1001   Claim Amount : 185.00"));
  EXPECT_FALSE(contains(first, "Claim ID : PCN1002   Claim Amount : 60.5"));
  EXPECT_EQ(claimDetailLines(context, 1, DetailView::Narrative),
            buildClaimDetail(context, 1, DetailView::Narrative, 2));
}

TEST(ClaimDetail, InstitutionalNumberedLabelsAlignTheirNumbers) {
  std::string hi = "HI";
  // Adds eleven occurrence codes to one HI, from BH:11 to BH:21, each with the date 20240101.
  // Occurrence number n therefore has the code 10 + n, which is why number 10 shows 20.
  for (int i = 1; i <= 11; ++i) hi += "*BH:" + std::to_string(10 + i) + ":D8:2024010" + "1";
  x12::SegmentTable table =
      tableFrom(kEnvelope +
                "HL*1**20*1~NM1*85*2*HOSPITAL~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~"
                "CLM*H1*10***11:A:1~" +
                hi +
                "~HI*BG:01*BG:02*BG:03*BG:04*BG:05*BG:06*BG:07"
                "*BG:08*BG:09*BG:10~LX*1~SV2*0450**10~" +
                kTrailer);
  ClaimFieldContext context(table);
  const std::vector<std::string> lines = claimDetailLines(context, 1, DetailView::Narrative);
  EXPECT_TRUE(contains(lines, "Occurrence Code 1 : 11   Date : 20240101"));
  // Single-digit numbers from 2 on get a leading space, so that the colon stands in the same
  // column as for number 10. Number 1 has none, as the check above expects.
  EXPECT_TRUE(contains(lines, " Occurrence Code 2 : 12   Date : 20240101"));
  EXPECT_TRUE(contains(lines, "Occurrence Code 10 : 20   Date : 20240101"));
  EXPECT_TRUE(contains(lines, " Condition Code 9 : 09"));
  EXPECT_TRUE(contains(lines, "Condition Code 10 : 10"));
  EXPECT_TRUE(contains(lines, "               Revenue Code : 0450"));
}

// The SBR*S after the claim opens the other insurance, so the second NM1*IL and the second NM1*PR
// belong to it. JANET and OTHER PAYER must appear under its heading, and FIRST PAYER in the payer
// loop of the claim.
TEST(ClaimDetail, TheLoopViewShowsTheOtherInsuranceUnderItsHeading) {
  x12::SegmentTable table = tableFrom(
      kEnvelope +
      "HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~NM1*PR*2*FIRST PAYER~"
      "CLM*A1*60***11:B:1~SBR*S*01~OI***Y*P**Y~NM1*IL*1*DOE*JANET*Q~"
      "NM1*PR*2*OTHER PAYER~N3*1 PAYER WAY~N4*DENVER*CO*80201~LX*1~SV1*HC:99211*60~" +
      kTrailer);
  ClaimFieldContext context(table);
  const std::vector<std::string> lines = claimDetailLines(context, 1, DetailView::Loops);
  const auto heading = std::find(lines.begin(), lines.end(), "Other Insurance Subscriber:");
  ASSERT_NE(heading, lines.end());
  // Everything after the heading is compared, not just searched, so the other insurance has to be
  // the end of the view. The heading must have been found before the step past it.
  const std::vector<std::string> tail(heading + 1, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"        JANET Q. DOE", "        OTHER PAYER",
                                            "        1 PAYER WAY", "        DENVER, CO 80201"}));
  EXPECT_TRUE(contains(lines, " - Loop 2000BC : PAYER "));
  EXPECT_TRUE(contains(lines, "        FIRST PAYER"));
  EXPECT_TRUE(contains(lines, "Subscriber Relation to Patient : Self"));
}

// --- The window ---------------------------------------------------------------------------------

class DetailWindow : public ::testing::Test {
 protected:
  // Members are initialised in the order in which they are declared, not in the order written
  // here. m_context is built from the table in m_file, so m_file has to stay declared before it.
  DetailWindow()
      : m_file(x12::loadX12File(kDataDir + "professional.837")),
        m_context(m_file.table),
        m_clock("10:11:12", "01/15/24") {}

  // The presenter works with the fixture's own port, which is how a test can queue answers in
  // m_port beforehand and look at its clipboard and print jobs afterwards. Each call opens a new
  // window on claim group 1.
  app::ClaimDetailPresenter open() {
    return app::ClaimDetailPresenter(m_port, m_context, x12::ItemNumber(1),
                                     shell::ConfiguredFieldLists(), m_clock);
  }

  x12::LoadedFile m_file;
  ClaimFieldContext m_context;
  // A fixed time and date, so that nothing printed can vary from one run to the next.
  output::FixedPrintClock m_clock;
  ui::ScriptedPort m_port;
};

TEST_F(DetailWindow, OpensOnTheNarrativeOfEveryClaim) {
  app::ClaimDetailPresenter detail = open();
  EXPECT_EQ(detail.title(), " Claim Data ");
  EXPECT_EQ(detail.listHeader(), "Claim Data");
  EXPECT_EQ(detail.view(), DetailView::Narrative);
  EXPECT_EQ(detail.claimCount(), 2);
  EXPECT_EQ(detail.lines(), claimDetailLines(m_context, 1, DetailView::Narrative));
  EXPECT_EQ(detail.currentLine(), 1u);
  // Opening the window asks the user nothing and shows nothing through the port. The first call to
  // it comes with a button.
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(DetailWindow, ChangeViewCyclesAndReturnsToTheFirstLine) {
  app::ClaimDetailPresenter detail = open();
  const std::vector<std::string> narrativeLines = detail.lines();
  detail.setCurrentLine(5);
  EXPECT_EQ(detail.currentLine(), 5u);

  detail.changeView();
  EXPECT_EQ(detail.view(), DetailView::Loops);
  EXPECT_EQ(detail.currentLine(), 1u);
  EXPECT_EQ(detail.lines(), claimDetailLines(m_context, 1, DetailView::Loops));
  detail.changeView();
  EXPECT_EQ(detail.view(), DetailView::Form);
  EXPECT_EQ(detail.lines(), claimDetailLines(m_context, 1, DetailView::Form));
  detail.changeView();
  EXPECT_EQ(detail.view(), DetailView::Narrative);
  // After a full cycle the narrative is rebuilt for the first claim only.
  EXPECT_EQ(detail.lines(), buildClaimDetail(m_context, 1, DetailView::Narrative, 1));
  // The copy taken before the first change still has the second claim, which shows that the window
  // lost it in the cycle and not because the group has one claim.
  EXPECT_TRUE(contains(narrativeLines, "   Claim : 2"));
  EXPECT_FALSE(contains(detail.lines(), "   Claim : 2"));
}

TEST_F(DetailWindow, PrintSendsTheCurrentLinesWithTheDetailTitle) {
  app::ClaimDetailPresenter detail = open();
  detail.changeView();
  // The answer has to be queued before print() asks for the destination. The second answer, for
  // the printer, is queued only after the first print has used its own.
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_EQ(detail.print().status, output::PrintStatus::CopiedToClipboard);
  std::string expected;
  // Each line on the clipboard ends with CR and LF, the last one included. The view is the loops
  // view by now, so this also proves that the current view is copied and not the narrative.
  for (const std::string& line : detail.lines()) expected += line + "\r\n";
  EXPECT_EQ(m_port.clipboard, expected);

  m_port.expectDestination(ui::Destination::Printer);
  const output::PrintResult printed = detail.print();
  EXPECT_EQ(printed.status, output::PrintStatus::Printed);
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  const ui::RecordingPageSink::Job& job = m_port.printJobs.front();
  EXPECT_EQ(job.title, "Preview X12 837 Claim Data.");
  EXPECT_EQ(job.orientation, ui::Orientation::Portrait);
  ASSERT_FALSE(job.pages.empty());
  // Only the last page is searched for the closing text, since a long detail may run over several
  // pages.
  const auto& lastPage = job.pages.back();
  EXPECT_TRUE(std::any_of(lastPage.begin(), lastPage.end(), [](const ui::DrawnText& t) {
    return t.text == "End of X12 837 Claim Data.";
  }));
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(DetailWindow, CancelledPrintAndExit) {
  app::ClaimDetailPresenter detail = open();
  m_port.expectDestination(ui::Destination::Cancelled);
  EXPECT_EQ(detail.print().status, output::PrintStatus::Cancelled);
  // Cancelling leaves the clipboard untouched and the window open. Only exit() closes it.
  EXPECT_TRUE(m_port.clipboard.empty());
  EXPECT_FALSE(detail.closed());
  detail.exit();
  EXPECT_TRUE(detail.closed());
}

// --- The shared corpus --------------------------------------------------------------------------

TEST(ClaimDetailCorpus, EveryClaimGroupHasItsDetailInEveryView) {
  std::size_t groups = 0;
  vellumar::testing::forEachCorpusSet(
      {"837P", "837I", "837D"},
      [&groups](const std::filesystem::path& path, std::size_t s, const x12::SegmentTable& set) {
        ClaimFieldContext context(set);
        // Counts every HL of the set, billing providers included, so it can be more than the
        // number of claim groups. Group numbers past the last one are then asked for as well, and
        // they too must give a narrative with its fixed labels.
        const int count = static_cast<int>(x12::countSegments(set, "HL"));
        for (int group = 1; group <= count; ++group) {
          SCOPED_TRACE(path.string() + " set " + std::to_string(s) + " group " +
                       std::to_string(group));
          const std::vector<std::string> lines =
              claimDetailLines(context, group, DetailView::Narrative);
          ASSERT_FALSE(lines.empty());
          EXPECT_EQ(lines.front(), "Subscriber:");
          EXPECT_TRUE(lines[lines.size() - 2].starts_with("Claim Type : "));
          const std::string type = lines[lines.size() - 2];
          // The two other views have lines exactly when the narrative names a claim type. One
          // comparison covers both directions: no empty view for a known type, and no lines for an
          // unknown one.
          const bool known = type != "Claim Type : Claim Type Error";
          EXPECT_EQ(!claimDetailLines(context, group, DetailView::Loops).empty(), known);
          EXPECT_EQ(!claimDetailLines(context, group, DetailView::Form).empty(), known);
          ++groups;
        }
      });
  // Without a corpus the callback never runs and the count stays 0. The test is then reported as
  // skipped and not as passed.
  if (groups == 0) GTEST_SKIP() << "no 837 corpus";
}

}  // namespace
}  // namespace vellumar::claims837
