// The claims listing window's logic through a scripted port: what it shows on opening, View Data,
// Print, Select, Search and Load 997/999, the command line's listing, and every 837 of the corpus.
#include "app/claims_listing_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/acknowledged_claim_listing.h"
#include "app/claim_detail_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "claims837/claim_groups.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"
#include "x12/table_search.h"

namespace vellumar::app {
namespace {

using namespace claims837;

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;
using vellumar::testing::TempFile;

// Batch 1234, three claim groups; row 17 (set position 15) is a DTP of group 3.
const std::string k837 =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~ST*837*0001~HL*1**20*1~NM1*85*2*CLINIC~"
    "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN*Q~CLM*A1*100~CLM*A2*25.5~"
    "HL*3*1*22*0~NM1*IL*1*ROE*RICHARD~CLM*B1*50.25~"
    "HL*4*1*22*0~NM1*IL*1*SMITH*ANN~CLM*C1*80~DTP*472*D8*20241301~LX*1~SV1*HC:99213*80~"
    "SE*18*0001~GE*1*1234~IEA*1*000000001~";

// An acknowledgement that answers group 1234 and set 0001 of k837. AK3 counts segments from ST as
// 1, and ISA and GS come before it, so position 15 is row 15 + 2 = 17 of the table. The DTP there
// has month 13 in its date, and AK4 reports code 8 for it. The tests edit copies of this text, so
// its AK1 and AK2 segments must each stay findable by their exact spelling.
const std::string kRejection =
    isaHeader() +
    "GS*FA*R*S*20240102*0800*9*X*004010~ST*997*0001~AK1*HC*1234~AK2*837*0001~"
    "AK3*DTP*15**8~AK4*2**8~AK5*R*5~AK9*R*1*1*0~SE*8*0001~GE*1*9~IEA*1*000000001~";

// Pads on the right to at least the width. The max keeps a longer text whole, where a plain resize
// to the width would cut it off.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Each test gets a new fixture and so a newly parsed table. That matters because loading an
// acknowledgement writes error notes into the table itself, and notes left by one test would
// change the listing of the next.
class ClaimsListingPresenterTest : public ::testing::Test {
 protected:
  // The table comes in as a parameter so that a test can list another one than m_table. The
  // options hold only the address of m_clock, which is valid as long as the fixture lives, so a
  // presenter made here must stay local to its test.
  ClaimsListingPresenter open(x12::SegmentTable& table) {
    ClaimsListingOptions options;
    options.filePath = "claims.x12";
    options.initialDirectory = "/data";
    options.version = "5010";
    options.clock = &m_clock;
    return ClaimsListingPresenter(m_port, table, std::move(options));
  }

  ui::ScriptedPort m_port;
  output::FixedPrintClock m_clock{"10:11:12", "01/02/24"};
  x12::SegmentTable m_table = tableFrom(k837);
};

TEST_F(ClaimsListingPresenterTest, OpensWithLinesSummaryAndTitle) {
  ClaimsListingPresenter listing = open(m_table);
  EXPECT_EQ(listing.title(), "View X12 837 Version 5010 PROFESSIONAL");
  EXPECT_EQ(listing.listHeader(), "Claim");
  ASSERT_EQ(listing.lineCount(), 3u);
  // The first group holds claims A1 and A2, so its line says 2 claims and 100 + 25.5 = 125.5. The
  // leading P comes from its SBR segment. The summary adds the other two groups: 125.5 + 50.25 +
  // 80 = 255.75, over four claims in three lines.
  EXPECT_EQ(listing.line(1), "1     " + padded("P DOE JOHN Q.", 32) + "Total 2 Claims $125.5");
  EXPECT_EQ(listing.summary(), "4 claims with a total of $255.75");
  EXPECT_EQ(listing.currentLine(), 1u);
  EXPECT_EQ(listing.lastSearchText(), "");
  // Opening must not ask or show anything: the port records every request made of it, and none is
  // expected here.
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(ClaimsListingPresenterTest, ConfiguredColumnsReplaceTheClaimLines) {
  ClaimsListingOptions options;
  // List 100 names the columns and list 101 gives their widths by position. Width 6 gives DOE
  // three blanks and SMITH one, so the claim ids line up. Group 1 holds A1 and A2, and its line
  // shows the later one, A2.
  options.fieldLists[100] = {"SUBLNAME", "CLAIMID"};
  options.fieldLists[101] = {"6", ""};
  ClaimsListingPresenter listing(m_port, m_table, std::move(options));
  EXPECT_EQ(listing.lines(), (std::vector<std::string>{"DOE   A2 ", "ROE   B1 ", "SMITH C1 "}));
  EXPECT_EQ(listing.summary(), "4 claims with a total of $255.75");
}

// The set has only the HL of level 20 and no subscriber under it, so there is no claim group. The
// list still holds one placeholder line, and the title ends in the blank that would precede a
// claim type.
TEST_F(ClaimsListingPresenterTest, NoClaimGroups) {
  x12::SegmentTable table = tableFrom(isaHeader() +
                                      "GS*HC*S*R*1*2*1234*X*1~ST*837*0001~HL*1**20*1~"
                                      "SE*2*0001~GE*1*1234~IEA*1*000000001~");
  ClaimsListingPresenter listing = open(table);
  EXPECT_EQ(listing.lines(), std::vector<std::string>{"No Claims Detected"});
  EXPECT_EQ(listing.summary(), "");
  EXPECT_EQ(listing.title(), "View X12 837 Version 5010 ");
  // Nothing to print: no claim group.
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_EQ(listing.print().status, output::PrintStatus::NothingToPrint);
  // Select opens the detail of claim group 1.
  x12::ItemNumber shownGroup;
  // The callback runs while the window is being shown, so what it learns is copied to a variable
  // outside it and checked afterwards. An ASSERT inside leaves only the callback, not the test.
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* detail = dynamic_cast<ClaimDetailPresenter*>(&shown);
    ASSERT_NE(detail, nullptr);
    shownGroup = detail->claimGroup();
  });
  listing.select();
  EXPECT_EQ(shownGroup, x12::ItemNumber(1));
}

TEST_F(ClaimsListingPresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  ClaimsListingPresenter listing = open(m_table);
  std::size_t rows = 0;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    rows = viewer->lineCount();
  });
  listing.viewData();
  // Comparing with the row count of the table shows that the viewer gets the envelope and all
  // groups, not just the segments of the current line's group.
  EXPECT_EQ(rows, m_table.rowCount());
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(ClaimsListingPresenterTest, PrintSendsTheLinesOfEveryGroup) {
  ClaimsListingPresenter listing = open(m_table);
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_EQ(listing.print().status, output::PrintStatus::CopiedToClipboard);
  const std::vector<std::string> lines = listing.lines().toStrings();
  // The clipboard takes the texts of lines(), which lack the number that line(k) puts in front.
  // Each line ends in a carriage return and line feed, the last one included.
  EXPECT_EQ(m_port.clipboard, lines.at(0) + "\r\n" + lines.at(1) + "\r\n" + lines.at(2) + "\r\n");
  // The message is looked for anywhere among the calls, because printing also asks the port for a
  // destination.
  EXPECT_NE(std::find(m_port.calls().begin(), m_port.calls().end(),
                      "showTimedMessage|Print Listing....|Printing X12 837 Claim Data ....|2000"),
            m_port.calls().end());

  m_port.expectDestination(ui::Destination::Printer);
  EXPECT_EQ(listing.print().status, output::PrintStatus::Printed);
  // Two prints have run by now. A single job shows that the one to the clipboard did not reach the
  // printer as well.
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  EXPECT_EQ(m_port.printJobs.front().title, "Preview X12 837 Claim Data.");
}

TEST_F(ClaimsListingPresenterTest, SelectOpensTheDetailOfTheCurrentLine) {
  ClaimsListingPresenter listing = open(m_table);
  listing.setCurrentLine(3);
  listing.setCurrentLine(9);  // outside the list: ignored
  EXPECT_EQ(listing.currentLine(), 3u);
  x12::ItemNumber shownGroup;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* detail = dynamic_cast<ClaimDetailPresenter*>(&shown);
    ASSERT_NE(detail, nullptr);
    shownGroup = detail->claimGroup();
  });
  listing.select();
  // Line k opens claim group k, so the numbering of the list and that of the groups must stay in
  // step.
  EXPECT_EQ(shownGroup, x12::ItemNumber(3));
}

TEST_F(ClaimsListingPresenterTest, SearchStartsFromTheTopAndKeepsItsText) {
  ClaimsListingPresenter listing = open(m_table);
  shell::CapturingTraceSink trace;
  struct Step {
    std::optional<std::string> entered;
    std::size_t line;
    std::string kept;
  };
  const Step steps[] = {
      {"smith   ", 3, "smith"},
      {"doe", 1, "doe"},  // a match on line 1 is found
      {"Total 2", 1, "Total 2"},
      {"ROE", 2, "ROE"},
      {"nobody", 1, "nobody"},
      {std::nullopt, 1, "nobody"},  // the prompt closed: nothing changes
      {"   ", 1, ""},
  };
  listing.setCurrentLine(2);
  for (const Step& step : steps) {
    m_port.expectText(step.entered);
    listing.search();
    EXPECT_EQ(listing.currentLine(), step.line) << step.kept;
    EXPECT_EQ(listing.lastSearchText(), step.kept);
  }
  // The previous text is offered trimmed, and long texts fit.
  EXPECT_EQ(m_port.calls().front(), "promptText|Search||200");
  EXPECT_EQ(m_port.calls()[1], "promptText|Search|smith|200");
  // One trace line for all the steps: neither the closed prompt nor the blank text counts as a
  // search that failed.
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"nobody Not Found"});
}

TEST_F(ClaimsListingPresenterTest, LoadAcknowledgementMarksTheCallersTable) {
  const TempFile ack(kRejection, "reject.997");
  ClaimsListingPresenter listing = open(m_table);
  m_port.expectFileToOpen(ack.path());
  listing.loadAcknowledgement();
  EXPECT_EQ(m_port.calls().front(), "chooseFileToOpen|Select 997 File|*.*");
  EXPECT_EQ(listing.summary(), "One or more segments in error");
  // Once marked, each line gives a status in place of its claim total. Row 17 lies after the HL
  // that opens group 3, so only that group is in error. Groups 2 and 3 have no SBR, hence the
  // blank before their names.
  EXPECT_EQ(listing.lines(), (std::vector<std::string>{
                                 padded("P DOE JOHN Q.", 32) + "No Errors Noted ",
                                 padded(" ROE RICHARD ", 32) + "No Errors Noted ",
                                 padded(" SMITH ANN ", 32) + "Segment/Element Error ",
                             }));
  // The two notes come from different segments of the acknowledgement: code 8 of AK3 gives the
  // segment's note, and code 8 of AK4 gives the element's.
  EXPECT_EQ(m_table.segmentErrorNote(17), "Segment has data element errors");
  EXPECT_EQ(m_table.elementErrorNote(17), "Invalid date");

  // The segment viewer opened afterwards shows the notes.
  std::string note;
  m_port.expectShow([&](ui::Presenter& shown) {
    // The note is copied into a string of the test's own before the window goes. The cast to a
    // reference throws if another kind of window is shown.
    note = std::string(dynamic_cast<SegmentViewerPresenter&>(shown).table().elementErrorNote(17));
  });
  listing.viewData();
  EXPECT_EQ(note, "Invalid date");
}

TEST_F(ClaimsListingPresenterTest, AnsweredSetMissingFromTheListingIsSaid) {
  std::string otherSet = kRejection;
  // Only the set number changes; AK1 still names batch 1234. The acknowledgement is thus accepted
  // as one for this file, and just its set finds no partner. That is told in the status text.
  otherSet.replace(otherSet.find("AK2*837*0001"), 12, "AK2*837*0002");
  const TempFile ack(otherSet, "other-set.997");
  ClaimsListingPresenter listing = open(m_table);
  m_port.expectFileToOpen(ack.path());
  listing.loadAcknowledgement();
  EXPECT_EQ(m_port.statusTexts,
            std::vector<std::string>{
                ack.path() +
                ": set 0002 that it answers is not in this listing; its errors are not marked"});
  EXPECT_EQ(m_table.segmentErrorNote(17), "");
}

TEST_F(ClaimsListingPresenterTest, CancelledAcknowledgementDialogChangesNothing) {
  ClaimsListingPresenter listing = open(m_table);
  // The lines are copied out before the load, so that the later comparison is with the old state.
  const std::vector<std::string> lines = listing.lines().toStrings();
  const std::string summary = listing.summary();
  shell::CapturingTraceSink trace;
  m_port.expectFileToOpen(std::nullopt);
  listing.loadAcknowledgement();
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(listing.summary(), summary);
  EXPECT_EQ(listing.lines(), lines);
}

TEST_F(ClaimsListingPresenterTest, AcknowledgementThatMarksNothingIsSaidAndChangesNothing) {
  std::string otherBatch = kRejection;
  // The batch number is changed and the rest left alone, so the batch is the only thing that can
  // make this acknowledgement unfit.
  otherBatch.replace(otherBatch.find("AK1*HC*1234"), 11, "AK1*HC*5678");
  const TempFile empty("", "empty.997");
  const TempFile claims(k837, "claims.837");
  const TempFile other(otherBatch, "other.997");
  struct Case {
    std::string path;
    std::string said;
  };
  const Case cases[] = {
      {empty.path(), empty.path() + ": is empty"},
      {claims.path(), claims.path() + ": is not a 997 or 999 acknowledgement (its sets are 837)"},
      {other.path(), other.path() + ": answers batch 5678, not this file's batch 1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new table for each case, so that notes written by one could not hide or cause a failure in
    // the next. The port is shared, which is why only its last call is compared.
    x12::SegmentTable table = tableFrom(k837);
    ClaimsListingPresenter listing = open(table);
    const std::vector<std::string> lines = listing.lines().toStrings();
    const std::string summary = listing.summary();
    m_port.expectFileToOpen(c.path);
    listing.loadAcknowledgement();
    EXPECT_EQ(m_port.calls().back(), "showMessage|Load 997/999|" + c.said);
    EXPECT_EQ(listing.summary(), summary);
    EXPECT_EQ(listing.lines(), lines);
    EXPECT_EQ(table.segmentErrorNote(17), "");
  }
}

TEST(ClaimsListingCommandLine, ListingAndAcknowledgedListing) {
  x12::SegmentTable table = tableFrom(k837);
  claims837::ClaimFieldContext context(table);
  // This plain listing is built before the acknowledgement is applied, because marking changes the
  // table that both listings read.
  const ClaimListing listing =
      buildClaimListing(context, claims837::listingColumns(shell::ConfiguredFieldLists{}));
  EXPECT_EQ(listing.lines.size(), 3u);
  EXPECT_EQ(listing.summary, "4 claims with a total of $255.75");
  EXPECT_EQ(listing.claimType, "PROFESSIONAL");

  const TempFile ack(kRejection, "reject.997");
  ui::ScriptedPort port;
  shell::AppState app;
  const shell::Settings settings;
  OutputDescriptor output;
  ViewerContext viewer{port, app, "claims.837", "", "", table, {}, settings, "837", "5010", output};
  const AcknowledgedClaimListing acknowledged = acknowledgedClaimListing(viewer, table, ack.path());
  EXPECT_EQ(acknowledged.marking.outcome, MarkingOutcome::Marked);
  EXPECT_EQ(acknowledged.marking.summary, "One or more segments in error");
  ASSERT_EQ(acknowledged.lines.size(), 3u);
  // The command line's lines carry their number, as line(k) does in the window and lines() does
  // not.
  EXPECT_EQ(acknowledged.lines[2], "3     " + padded(" SMITH ANN ", 32) + "Segment/Element Error ");
}

// Every 837 of the corpus opens as a listing with one line per claim group and a summary that
// counts the CLM segments of its groups.
TEST(ClaimsListingCorpus, Every837Lists) {
  if (vellumar::testing::corpusDir().empty()) GTEST_SKIP() << "no corpus";
  int listed = 0;
  for (const char* folder : {"837P", "837I", "837D"}) {
    for (const auto& path : vellumar::testing::corpusFiles(folder)) {
      SCOPED_TRACE(path.string());
      x12::LoadedFile loaded = x12::loadX12File(path.string());
      if (loaded.status != x12::LoadStatus::Loaded) continue;
      ui::ScriptedPort port;
      ClaimsListingPresenter listing(port, loaded.table, ClaimsListingOptions{});
      const int groups = claimGroupCount(loaded.table);
      EXPECT_EQ(listing.groupCount(), groups);
      // A file without claim groups still shows one line, the placeholder, hence at least 1.
      EXPECT_EQ(listing.lineCount(), static_cast<std::size_t>(std::max(groups, 1)));
      if (groups == 0) {
        EXPECT_EQ(listing.lines().front(), "No Claims Detected");
        continue;
      }
      ++listed;
      EXPECT_TRUE(listing.summary().find(" with a total of $") != std::string::npos);
      // The count of CLM segments covers the whole file, so it is compared with the summary only
      // where the file has a single set. The prefix stops before a plural s, so "1 claim" and "4
      // claims" both fit.
      if (x12::countExactly(loaded.table, "ST") == 1) {
        const std::string claims = std::to_string(x12::countSegments(loaded.table, "CLM"));
        EXPECT_TRUE(listing.summary().starts_with(claims + " claim")) << listing.summary();
      }
      EXPECT_TRUE(port.calls().empty());
    }
  }
  // Files that fail to load or hold no groups are passed over, so without this check a corpus of
  // nothing else would pass untested.
  EXPECT_GT(listed, 0);
}

}  // namespace
}  // namespace vellumar::app
