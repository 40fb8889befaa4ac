// The 277 claim status windows through a scripted port: the batch listing as it opens, Select,
// Print, View Data and Search, the settings' columns and layout, and the registry's entry.
#include "app/claim_status_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/segment_viewer_presenter.h"
#include "app/viewer_registry.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/claim_status/";

// Binary mode keeps a carriage return at the end of a line if the file has one, so such a line
// would differ from the window's text.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> captions(const std::vector<Button>& buttons) {
  std::vector<std::string> texts;
  for (const Button& button : buttons) texts.push_back(button.caption);
  return texts;
}

// Fills up with blanks but never cuts: the larger of the two sizes wins, so a text longer than the
// width comes back unchanged.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Needs the whole recorded call, name and arguments included; part of it does not match.
bool wasCalled(const ui::ScriptedPort& port, std::string_view call) {
  return std::find(port.calls().begin(), port.calls().end(), call) != port.calls().end();
}

class ClaimStatusPresenterTest : public ::testing::Test {
 protected:
  // The file is loaded by m_file's initializer, before this runs. A failed ASSERT in SetUp keeps
  // the test body from running, so no test works on a table that did not load.
  void SetUp() override { ASSERT_EQ(m_file.status, x12::LoadStatus::Loaded) << m_file.message; }

  // The result holds the address of the fixture's clock. The listings are locals of the test
  // bodies and are gone before the fixture is.
  HierarchyViewOptions options() const {
    HierarchyViewOptions options;
    options.filePath = kDataDir + "status.277";
    options.initialDirectory = "/data";
    options.setIdentifier = "277";
    options.clock = &m_clock;
    return options;
  }

  // The detail that Select shows, seen from inside the window it opens.
  std::vector<std::string> selectedDetail(ClaimStatusListingPresenter& listing,
                                          std::size_t* response = nullptr) {
    std::vector<std::string> lines;
    // The callback writes into this function's locals, which is sound because select() runs it
    // before returning. If the window is of another type, the ASSERT leaves the callback early and
    // an empty list is returned.
    m_port.expectShow([&](ui::Presenter& shown) {
      auto* detail = dynamic_cast<ClaimStatusDetailPresenter*>(&shown);
      ASSERT_NE(detail, nullptr);
      EXPECT_EQ(detail->title(), " Response Data ");
      EXPECT_EQ(detail->listHeader(), "Claim Data");
      EXPECT_EQ(captions(detail->buttonsAbove()), (std::vector<std::string>{"Print", "Exit"}));
      if (response != nullptr) *response = detail->response();
      for (std::size_t k = 1; k <= detail->lineCount(); ++k) lines.push_back(detail->line(k));
    });
    listing.select();
    return lines;
  }

  ui::ScriptedPort m_port;
  output::FixedPrintClock m_clock{"10:11:12", "01/15/24"};
  x12::LoadedFile m_file = x12::loadX12File(kDataDir + "status.277");
};

TEST_F(ClaimStatusPresenterTest, OpensWithTheResponsesUnderTheirNumbers) {
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  EXPECT_EQ(listing.title(), "View X12 277");
  EXPECT_EQ(listing.listHeader(), "Response");
  EXPECT_EQ(listing.textBelow(), std::vector<std::string>{"997 Not Loaded"});
  EXPECT_EQ(captions(listing.buttonsAbove()),
            (std::vector<std::string>{"Print", "Select", "Exit"}));
  EXPECT_EQ(captions(listing.buttonsBelow()), (std::vector<std::string>{"View Data", "Search"}));
  EXPECT_EQ(listing.responseCount(), 3u);
  ASSERT_EQ(listing.lineCount(), 3u);
  // Builds the expected line by hand: the name filled to 32 characters, the 6 of "150.00" after
  // it, the whole filled to 42, and a 6-character number column in front, 48 in all.
  EXPECT_EQ(listing.line(1), "1     " + padded(padded("DOE JOHN Q.", 32) + "150.00", 42));
  EXPECT_EQ(listing.line(2), "2     " + padded(padded("ROE RICHARD ", 32) + "75.00", 42));
  EXPECT_EQ(listing.line(3), "3     " + padded(padded("SMITH ANN ", 32) + "20.00", 42));
  // The widest line must take in the number column too, as line() returns it as part of the text.
  EXPECT_GE(listing.widestLine(), listing.line(1).size());
  EXPECT_EQ(listing.currentLine(), 1u);
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(ClaimStatusPresenterTest, SelectAndEnterOpenTheCurrentResponse) {
  struct Case {
    std::size_t line;
    const char* golden;
  };
  // The responses are visited out of order, so a detail that simply moved on by one would fail.
  // The last is 2, which stays current and is what Enter opens further down.
  const Case cases[] = {
      {1, "status.response1.txt"}, {3, "status.response3.txt"}, {2, "status.response2.txt"}};
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    listing.setCurrentLine(c.line);
    std::size_t response = 0;
    EXPECT_EQ(selectedDetail(listing, &response), readLines(kDataDir + c.golden));
    EXPECT_EQ(response, c.line);
  }
  // Enter on the list is Select.
  std::size_t shown = 0;
  m_port.expectShow([&](ui::Presenter& presenter) {
    // The cast to a reference throws on another window type, so there is no null to check for
    // before calling response().
    shown = dynamic_cast<ClaimStatusDetailPresenter&>(presenter).response();
  });
  listing.activate();
  EXPECT_EQ(shown, 2u);
  EXPECT_TRUE(m_port.allAnswersUsed());
}

// The table has only the payer and submitter levels, HL03 20 and 21, and so no response. The list
// still shows one line to select, and selecting it opens response 1 without any data instead of
// doing nothing.
TEST_F(ClaimStatusPresenterTest, NoResponseDetectedStillSelectsAnEmptyResponse) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HN*S*R*20240101*1200*1*X*005010X212~ST*277*0001~HL*1**20*1~"
                "NM1*PR*2*PAYER~HL*2*1*21*0~NM1*41*2*SUBMITTER~SE*6*0001~GE*1*1~IEA*1*000000001~");
  ClaimStatusListingPresenter listing(m_port, table, options());
  EXPECT_EQ(listing.responseCount(), 0u);
  ASSERT_EQ(listing.lineCount(), 1u);
  EXPECT_EQ(listing.line(1), "1     No Response Detected");
  std::size_t response = 0;
  // The expected text is stored as response 4, a number beyond the three that status.277 holds.
  EXPECT_EQ(selectedDetail(listing, &response), readLines(kDataDir + "status.response4.txt"));
  EXPECT_EQ(response, 1u);
}

TEST_F(ClaimStatusPresenterTest, PrintSendsTheLinesWithoutTheirNumbers) {
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  // Each print asks once for its destination, so one answer is queued before each of the two
  // prints.
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_EQ(listing.print().status, output::PrintStatus::CopiedToClipboard);
  // Every line is followed by a carriage return and line feed, the last one included. The text
  // comes from lines(), which lacks the number column that line() adds.
  EXPECT_EQ(m_port.clipboard, listing.lines()[0] + "\r\n" + listing.lines()[1] + "\r\n" +
                                  listing.lines()[2] + "\r\n");
  EXPECT_EQ(m_port.clipboard.substr(0, 12), "DOE JOHN Q. ");
  EXPECT_TRUE(wasCalled(
      m_port, "showTimedMessage|Print Listing....|Printing X12 277 Batch Listing ....|2000"));

  // The window's print key prints too; on paper under the page header.
  m_port.expectDestination(ui::Destination::Printer);
  EXPECT_TRUE(listing.printCurrent());
  // Exactly one job after two prints: the copy to the clipboard made none.
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  EXPECT_EQ(m_port.printJobs.front().title, "Preview X12 277 Batch Listing.");
  const auto& page = m_port.printJobs.front().pages.at(0);
  // The page header is sought among all texts drawn on the first page, wherever it stands, and
  // takes its time from the fixed clock.
  EXPECT_NE(
      std::find_if(page.begin(), page.end(),
                   [](const ui::DrawnText& text) { return text.text == "Print Time : 10:11:12"; }),
      page.end());
}

// Print and Exit are pressed by position, 0 and 1, inside the callback, because the detail exists
// only while it is on show.
TEST_F(ClaimStatusPresenterTest, DetailPrintsItsLinesAndStaysOpen) {
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  std::string clipboard;
  // Starts as true so that the check below fails if the callback never reaches the assignment.
  bool closedAfterPrint = true;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto& detail = dynamic_cast<ClaimStatusDetailPresenter&>(shown);
    // Queued while the detail is already open, since the detail's own Print is what asks for it.
    m_port.expectDestination(ui::Destination::Clipboard);
    detail.buttonsAbove().at(0).press();
    clipboard = m_port.clipboard;
    closedAfterPrint = detail.closed();
    detail.buttonsAbove().at(1).press();
    EXPECT_TRUE(detail.closed());
  });
  listing.select();
  EXPECT_EQ(clipboard.substr(0, 13), "Subscriber:\r\n");
  EXPECT_FALSE(closedAfterPrint);
  EXPECT_TRUE(wasCalled(
      m_port, "showTimedMessage|Print Listing....|Printing X12 277 Response Data ....|2000"));
  // Closing the detail must not close the listing it was opened from.
  EXPECT_FALSE(listing.closed());
}

TEST_F(ClaimStatusPresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  std::size_t rows = 0;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    // Counted inside the callback and compared after the press. If no viewer was shown, rows is
    // still 0 and the comparison fails.
    rows = viewer->lineCount();
  });
  listing.buttonsBelow().at(0).press();
  EXPECT_EQ(rows, m_file.table.rowCount());
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(ClaimStatusPresenterTest, SearchStartsFromTheTopAndKeepsItsText) {
  ClaimStatusListingPresenter listing(m_port, m_file.table, options());
  // In place before the first search, so that it collects what the searches trace.
  shell::CapturingTraceSink trace;
  struct Step {
    std::optional<std::string> entered;
    std::size_t line;
    std::string kept;
  };
  const Step steps[] = {
      {"smith  ", 3, "smith"}, {"doe", 1, "doe"},  // line 1 itself is looked in
      {"20.00", 3, "20.00"},   {"3", 1, "3"},      // the numbers the list shows are not searched
      {std::nullopt, 1, "3"},                      // the prompt closed: nothing changes
  };
  listing.setCurrentLine(2);
  for (const Step& step : steps) {
    m_port.expectText(step.entered);
    listing.search();
    EXPECT_EQ(listing.currentLine(), step.line) << step.kept;
    EXPECT_EQ(listing.lastSearchText(), step.kept);
  }
  // The prompt that was closed afterwards leaves this status from the failed search in place.
  EXPECT_EQ(listing.status(), "Not found");
  // The second prompt offers the text kept from the first search, in its trimmed form.
  EXPECT_EQ(m_port.calls().at(1), "promptText|Search|smith|200");
  // Only the failed search is traced; the three hits and the closed prompt add no line.
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"3 Not Found"});
}

TEST_F(ClaimStatusPresenterTest, SettingsColumnsAndLayoutReplaceTheDefaults) {
  HierarchyViewOptions configured = options();
  // List 100 names the columns and list 101 gives their widths at the same positions. A width cuts
  // but does not fill: with 4, "SMITH" becomes "SMIT" while "DOE" stays as it is. An empty width
  // leaves the amount whole. One blank follows each column.
  configured.fieldLists[100] = {"SUBLNAME", "CLAIMTOTALAMOUNT"};
  configured.fieldLists[101] = {"4", ""};
  // Lists 104 to 107 go together by position, the first entries for SUBFNAME and the second for
  // SUBLNAME. Both have 2 in list 106 and land on the second line, detail[1]. The 4 and 12 in list
  // 107 are the offsets where JOHN and DOE begin, counted from 0.
  configured.fieldLists[104] = {"SUBFNAME", "SUBLNAME"};
  configured.fieldLists[105] = {"10", "3"};
  configured.fieldLists[106] = {"2", "2"};
  configured.fieldLists[107] = {"4", "12"};
  // The options are moved into the listing, so configured must not be read after this.
  ClaimStatusListingPresenter listing(m_port, m_file.table, std::move(configured));
  EXPECT_EQ(listing.lines(),
            (std::vector<std::string>{"DOE 150.00 ", "ROE 75.00 ", "SMIT 20.00 "}));
  listing.setCurrentLine(1);
  const std::vector<std::string> detail = selectedDetail(listing);
  // Stops the test if the size is wrong, before detail[1] is read.
  ASSERT_EQ(detail.size(), 65u);
  EXPECT_EQ(detail[1], "    JOHN    DOE");
}

// Uses the entry as the program does, without a fixture: the same context gives the item count,
// the listing and a single detail, and the three must agree with each other.
TEST(ClaimStatusViewerEntry, ServesThe277OnBothFaces) {
  const ViewerEntry& entry = viewers().resolve("277");
  EXPECT_EQ(entry.setTypePrefix, "277");
  EXPECT_EQ(entry.itemName, "response");
  x12::LoadedFile file = x12::loadX12File(kDataDir + "status.277");
  ui::ScriptedPort port;
  shell::AppState app;
  shell::Settings settings;
  OutputDescriptor output;
  ViewerContext context{
      port, app, kDataDir + "status.277", "", "", file.table, {}, settings, "277", "5010", output};
  EXPECT_EQ(entry.itemCount(context), 3u);
  const auto listing = entry.listing(context);
  ASSERT_NE(dynamic_cast<ClaimStatusListingPresenter*>(listing.get()), nullptr);
  EXPECT_EQ(listing->lineCount(), 3u);
  // The command line's detail opens without a listing, on a reader of its own.
  const auto detail = entry.detail(context, x12::ItemNumber(2), -1);
  std::vector<std::string> lines;
  for (std::size_t k = 1; k <= detail->lineCount(); ++k) lines.push_back(detail->line(k));
  EXPECT_EQ(lines, readLines(kDataDir + "status.response2.txt"));
  // Making the windows does not show them; that is left to the caller, so the port has recorded
  // nothing.
  EXPECT_TRUE(port.calls().empty());
}

}  // namespace
}  // namespace vellumar::app
