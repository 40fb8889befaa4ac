// The remittance listing window's logic through a scripted port: what it shows on opening, its
// buttons, Search, Select, View Data, Format and Listing, the two batch prints, and its registry
// entry.
#include "app/remittance_listing_presenter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/button_choice_presenter.h"
#include "app/field_selection_presenter.h"
#include "app/remittance_detail_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "app/viewer_registry.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "support/recorded_pages.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/table_cutting.h"

namespace vellumar::app {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Two remittances; the second has no service line and a name without middle initial.
const std::string k835 =
    isaHeader() +
    "GS*HP*PAYER*CLINIC*20240301*0900*5*X*005010X221A1~ST*835*1001~"
    "BPR*I*125.5*C*CHK************20240301~TRN*1*CHK4455*1999999999~N1*PR*ACME HEALTH PLAN~"
    "N1*PE*CITY CLINIC*XX*1098765432~LX*1~"
    "CLP*INV1001*1*150*100.5*25*12*CLAIM1001~CAS*CO*45*24.5~NM1*QC*1*SAMPLE*PAT*A***MI*M0001~"
    "SVC*HC:99214*150*100.5**1~DTM*472*20240215~"
    "CLP*INV1002*4*40*0*0*12*CLAIM1002~NM1*QC*1*EXAMPLE*ERIN***MI*M0002~"
    "SE*15*1001~GE*1*5~IEA*1*000000001~";

// Keeps the buttons in the presenter's own order, so comparing the result with a list of captions
// checks their order as well as their text.
std::vector<std::string> captions(const std::vector<Button>& buttons) {
  std::vector<std::string> texts;
  for (const Button& button : buttons) texts.push_back(button.caption);
  return texts;
}

// Fills with blanks up to the width. The maximum keeps longer text whole, where a plain resize
// would cut it. "PAT  A. SAMPLE" has 14 characters, so a width of 32 adds 18 blanks.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Binary mode keeps the carriage returns on every platform, which the format test needs because it
// compares beginnings that end in "\r\n".
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches a whole recorded call, name and arguments joined by "|", not a part of one. A call
// recorded with a different path or number therefore counts as not made.
bool wasCalled(const ui::ScriptedPort& port, const std::string& call) {
  return std::find(port.calls().begin(), port.calls().end(), call) != port.calls().end();
}

// GoogleTest builds a new fixture for each test, so the scripted answers, recorded calls and table
// of one test never reach the next.
class RemittanceListingPresenterTest : public ::testing::Test {
 protected:
  // The options hold a pointer to the fixture's clock, so the presenter must not outlive the
  // fixture. The version given here is the one that appears in the window title, "View X12 835
  // Version 5010".
  RemittanceListingPresenter open() {
    RemittanceListingOptions options;
    options.filePath = "remit.835";
    options.initialDirectory = "/data";
    options.version = "5010";
    options.clock = &m_clock;
    return RemittanceListingPresenter(m_port, m_table, std::move(options));
  }

  ui::ScriptedPort m_port;
  // A fixed time and date keep output that shows them the same on every run.
  output::FixedPrintClock m_clock{"10:11:12", "01/02/24"};
  x12::SegmentTable m_table = tableFrom(k835);
};

TEST_F(RemittanceListingPresenterTest, OpensWithTheLinesTotalsAndButtonsAsDesigned) {
  RemittanceListingPresenter listing = open();
  EXPECT_EQ(listing.title(), "View X12 835 Version 5010");
  EXPECT_EQ(listing.listHeader(),
            "Remittance Items                        Billed    Paid    Patient Responsibility");
  ASSERT_EQ(listing.lineCount(), 2u);
  // The name padded to 32 characters, billed and paid to 11 each, then the responsibility.
  EXPECT_EQ(listing.line(1), "1 " + padded("PAT  A. SAMPLE", 32) + "150.00     100.50     25.00");
  EXPECT_EQ(listing.line(2), "2 " + padded("ERIN EXAMPLE", 32) + "40.00      0.00       0.00");
  // The totals add up the CLP amounts of both remittances: billed 150 + 40 = 190.00, paid 100.5 +
  // 0 = 100.50, patient responsibility 25 + 0 = 25.00.
  EXPECT_EQ(listing.textBelow(),
            (std::vector<std::string>{"2 claims  Billed = $190.00   Paid = $100.50",
                                      "Patient Responsibility = $25.00"}));
  EXPECT_EQ(captions(listing.buttonsAbove()),
            (std::vector<std::string>{"Search", "View Data", "Select", "Exit"}));
  EXPECT_EQ(captions(listing.buttonsBelow()),
            (std::vector<std::string>{"Format", "Listing", "Print All", "EOB All"}));
  EXPECT_EQ(listing.currentLine(), 1u);
  // Opening the listing must not prompt, show or print anything. A call made while constructing it
  // would be recorded here.
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(RemittanceListingPresenterTest, SelectOpensTheDetailOfTheCurrentLine) {
  RemittanceListingPresenter listing = open();
  for (const std::size_t line : {1u, 2u}) {
    SCOPED_TRACE(line);
    listing.setCurrentLine(line);
    x12::ItemNumber shownRemittance;
    std::vector<std::string> shownLines;
    // The handler is queued first and runs when activate() shows a window. It copies what the test
    // needs, because the presenter is handed to it by reference for that call. A failing ASSERT
    // leaves just the lambda, and the checks after activate() then fail on the values still empty.
    m_port.expectShow([&](ui::Presenter& shown) {
      auto* detail = dynamic_cast<RemittanceDetailPresenter*>(&shown);
      ASSERT_NE(detail, nullptr);
      shownRemittance = detail->remittance();
      shownLines = detail->lines();
    });
    listing.activate();
    EXPECT_EQ(shownRemittance, x12::ItemNumber(line));
    // The detail puts one blank between first name and middle initial, where the listing line has
    // two, so the two texts can't be shared between the tests.
    const std::string patient = line == 1 ? "     PAT A. SAMPLE" : "     ERIN EXAMPLE";
    EXPECT_NE(std::find(shownLines.begin(), shownLines.end(), patient), shownLines.end());
  }
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(RemittanceListingPresenterTest, SearchMovesToTheFirstLineHoldingTheText) {
  struct Case {
    std::optional<std::string> entered;
    std::size_t from;
    std::size_t expectedLine;
    std::string expectedStatus;
  };
  const Case cases[] = {
      {"example", 1, 2, ""},
      {"SAMPLE", 2, 1, ""},  // the search starts again from the first line
      {"nobody", 2, 1, "Not found"},
      {std::nullopt, 2, 2, ""},  // cancelled: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered.value_or("(cancelled)"));
    // A new listing for each case keeps the status and current line of the previous search out of
    // this one. The answer for the text prompt has to be queued before search() asks for it.
    RemittanceListingPresenter listing = open();
    listing.setCurrentLine(c.from);
    m_port.expectText(c.entered);
    listing.search();
    EXPECT_EQ(listing.currentLine(), c.expectedLine);
    EXPECT_EQ(listing.status(), c.expectedStatus);
  }
}

// With no CLP segment the listing still has one line, with empty text, so there is always a
// current line to select. The totals then read "$0" without decimals, unlike the "$190.00" of a
// table with claims.
TEST_F(RemittanceListingPresenterTest, ATableWithoutRemittancesStillOpensItsFirstLine) {
  x12::SegmentTable table = tableFrom(isaHeader() +
                                      "GS*HP*PAYER*CLINIC*1*2*5*X*1~ST*835*1001~"
                                      "BPR*I*0*C*NON~SE*3*1001~GE*1*5~IEA*1*000000001~");
  RemittanceListingPresenter listing(m_port, table, {});
  ASSERT_EQ(listing.lineCount(), 1u);
  EXPECT_EQ(transactions::remittanceLine(table, listing.listing(), 0), "");
  EXPECT_EQ(listing.textBelow(), (std::vector<std::string>{"0 claims  Billed = $0   Paid = $0",
                                                           "Patient Responsibility = $0"}));
  x12::ItemNumber shownRemittance;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* detail = dynamic_cast<RemittanceDetailPresenter*>(&shown);
    ASSERT_NE(detail, nullptr);
    // Selecting the empty line asks for remittance 1 although the table has none. The detail must
    // cope with that and still offer at least one line.
    shownRemittance = detail->remittance();
    EXPECT_GE(detail->lineCount(), 1u);
  });
  listing.select();
  EXPECT_EQ(shownRemittance, x12::ItemNumber(1));
  // Nothing to print: the batch prints neither pages nor a message.
  EXPECT_EQ(listing.printAll(output::RemittanceBatchKind::Eob), 0);
  EXPECT_TRUE(m_port.printJobs.empty());
}

// Builds two interchanges that differ in one patient name: the second copy has OTHER where the
// first has SAMPLE, the 6 skipping the length of the replaced word. If the cut's line numbers were
// taken as numbers in the whole file, SAMPLE would come up and both name checks would fail.
TEST_F(RemittanceListingPresenterTest, AnInterchangeCutOpensAndPrintsItsOwnRemittances) {
  // The second interchange's remittances are the file's third and fourth, the cut's first two.
  x12::SegmentTable file = tableFrom(k835 + k835.substr(0, k835.find("SAMPLE")) + "OTHER" +
                                     k835.substr(k835.find("SAMPLE") + 6));
  x12::SegmentTable second = x12::cutInterchange(file, 2);
  RemittanceListingPresenter listing(m_port, second, {});
  ASSERT_EQ(listing.lineCount(), 2u);
  std::vector<std::string> shownLines;
  m_port.expectShow([&](ui::Presenter& shown) {
    // The cast to a reference throws std::bad_cast if some other window is shown, so the handler
    // can't go on with the wrong type.
    shownLines = dynamic_cast<RemittanceDetailPresenter&>(shown).lines();
  });
  listing.select();
  EXPECT_NE(std::find(shownLines.begin(), shownLines.end(), "     PAT A. OTHER"), shownLines.end());

  EXPECT_EQ(listing.printAll(output::RemittanceBatchKind::Eob), 2);
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  const std::vector<std::string> printed =
      vellumar::testing::recordedPagesText(m_port.printJobs.front().pages);
  // The EOB prints the last name first, so the detail's "PAT A. OTHER" is looked for as "OTHER A.
  // PAT". Just the end of each recorded text is compared, whatever recordedPagesText puts before
  // it.
  EXPECT_NE(
      std::find_if(printed.begin(), printed.end(),
                   [](const std::string& text) { return text.ends_with("|     OTHER A. PAT"); }),
      printed.end());
}

TEST_F(RemittanceListingPresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  RemittanceListingPresenter listing = open();
  std::size_t rows = 0;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    rows = viewer->lineCount();
  });
  listing.viewData();
  // The viewer must list all 18 segments of the sample, envelope included, and not merely those of
  // the current remittance.
  EXPECT_EQ(rows, m_table.rowCount());
}

TEST_F(RemittanceListingPresenterTest, FormatWritesTheChosenDocumentAndOpensIt) {
  struct Case {
    const char* button;
    const char* opened;  // the port call that opens the document
    const char* starts;
  };
  const Case cases[] = {
      {"Text", "openInTextEditor|", "X12 Report\r\n"},
      {"HTML", "openInBrowser|", "<HTML>\r\n"},
      {"RTF", "openDocument|", "{\\rtf1"},
  };
  // Each case has its own port, listing and file, so a call or text left by one format can't
  // satisfy the check of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ui::ScriptedPort port;
    // Starts at a value other than the expected one, so the check after format() proves that the
    // presenter wrote YearMonthDay through the pointer in its options.
    shell::DateFormat dateFormat = shell::DateFormat::MonthDayYear;
    RemittanceListingOptions options;
    options.clock = &m_clock;
    options.dateFormat = &dateFormat;
    RemittanceListingPresenter listing(port, m_table, std::move(options));
    vellumar::testing::TempFile out("", "report.doc");
    // format() needs two answers, the button pressed in the chooser and the file to save to, and
    // both must be queued before it runs. allAnswersUsed() at the end proves that it asked for
    // both.
    port.expectShow([&](ui::Presenter& shown) {
      auto* chooser = dynamic_cast<ButtonChoicePresenter*>(&shown);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->title(), "Select Format");
      EXPECT_TRUE(chooser->pressCaption(c.button));
    });
    port.expectFileToSave(out.path());
    listing.format();
    EXPECT_EQ(listing.status(), "Format File " + out.path() + " Complete");
    EXPECT_TRUE(wasCalled(port, c.opened + out.path()));
    EXPECT_TRUE(fileText(out.path()).starts_with(c.starts));
    EXPECT_EQ(dateFormat, shell::DateFormat::YearMonthDay);
    EXPECT_TRUE(port.allAnswersUsed());
  }
}

// No file name is queued, because Cancel in the chooser must end the command before it asks for
// one. The status stays empty, with no "Complete" message.
TEST_F(RemittanceListingPresenterTest, FormatCancelledWritesNothing) {
  RemittanceListingPresenter listing = open();
  m_port.expectShow([](ui::Presenter& shown) {
    dynamic_cast<ButtonChoicePresenter&>(shown).pressCaption("Cancel");
  });
  listing.format();
  EXPECT_EQ(listing.status(), "");
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(RemittanceListingPresenterTest, ListingOpensTheFieldSelectionInTheCurrentFolder) {
  // The map files and the map log live in the current folder: a folder of the test's own.
  const std::filesystem::path before = std::filesystem::current_path();
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vellumar-listing-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The current folder belongs to the whole process, so it is changed before the listing opens and
  // set back below before any check of the results. A failing check then can't leave later tests
  // in a deleted folder.
  std::filesystem::current_path(folder);
  RemittanceListingPresenter listing = open();
  std::vector<std::string> shown;
  m_port.expectShow([&](ui::Presenter& presenter) {
    auto* dialog = dynamic_cast<FieldSelectionPresenter*>(&presenter);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->printLines();
  });
  listing.fieldListing();
  // The log has to be looked for before remove_all() deletes the folder, so the answer is kept for
  // the check further down.
  const bool logged = std::filesystem::exists(folder / "qxmap.log");
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(shown, std::vector<std::string>{"Claim Patient Control Number"});
  EXPECT_TRUE(logged);
  EXPECT_TRUE(m_port.allAnswersUsed());
}

// Each batch prints all remittances as a single job with one page for each, and printAll() returns
// how many it printed, here 2. The kind chooses the preview title, the page orientation and the
// page heading.
TEST_F(RemittanceListingPresenterTest, PrintAllAndEobAllPrintEveryRemittance) {
  struct Case {
    output::RemittanceBatchKind kind;
    const char* preview;
    ui::Orientation orientation;
    const char* firstText;  // the first text drawn on the first page
  };
  const Case cases[] = {
      {output::RemittanceBatchKind::DataSheet, "Preview Remittance Data Sheet.",
       ui::Orientation::Portrait, "Remittance Data Sheet"},
      {output::RemittanceBatchKind::Eob, "Preview EOB.", ui::Orientation::Landscape,
       "Explanation of Benefits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    ui::ScriptedPort port;
    RemittanceListingOptions options;
    options.clock = &m_clock;
    RemittanceListingPresenter listing(port, m_table, options);
    EXPECT_EQ(listing.printAll(c.kind), 2);
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& job = port.printJobs.front();
    EXPECT_EQ(job.title, c.preview);
    EXPECT_EQ(job.orientation, c.orientation);
    // The job must also be closed; pages drawn into an unfinished job would pass the other checks.
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 2u);  // one page for each remittance
    EXPECT_EQ(job.pages[0].front().text, c.firstText);
  }
}

TEST_F(RemittanceListingPresenterTest, ThePrintShortcutPrintsTheRowsAndTotals) {
  RemittanceListingPresenter listing = open();
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_TRUE(listing.printCurrent());
  // The clipboard gets the two rows and then the two total lines, each ended by "\r\n", the last
  // one too. The column heading is not part of it.
  EXPECT_EQ(m_port.clipboard, listing.line(1) + "\r\n" + listing.line(2) + "\r\n" +
                                  listing.textBelow()[0] + "\r\n" + listing.textBelow()[1] +
                                  "\r\n");
  EXPECT_TRUE(wasCalled(m_port,
                        "showTimedMessage|Print Listing....|Printing View X12 835 Version 5010 "
                        "....|2000"));
}

TEST(RemittanceViewerEntry, OpensTheListingAndEitherViewOfADetail) {
  const ViewerEntry& entry = viewers().resolve("835");
  // Stops here if another entry answers for "835", since the rest of the test would then describe
  // the wrong viewer.
  ASSERT_EQ(entry.setTypePrefix, "835");
  EXPECT_EQ(entry.itemName, "remittance");
  ui::ScriptedPort port;
  shell::AppState app;
  shell::Settings settings;
  OutputDescriptor output;
  x12::SegmentTable table = tableFrom(k835);
  ViewerContext context{port, app, "remit.835", "", "", table, {}, settings, "835", "5010", output};
  EXPECT_EQ(entry.itemCount(context), 2u);
  EXPECT_EQ(entry.listing(context)->title(), "View X12 835 Version 5010");
  struct Case {
    int view;
    transactions::RemittanceView expected;
  };
  // View 1 opens the loops. The other numbers tried, -1 and 2 on either side of the range as well
  // as 0, open the summary, so an unknown view number is not an error.
  for (const Case c : {Case{-1, transactions::RemittanceView::Summary},
                       Case{0, transactions::RemittanceView::Summary},
                       Case{1, transactions::RemittanceView::Loops},
                       Case{2, transactions::RemittanceView::Summary}}) {
    SCOPED_TRACE(c.view);
    // Asks for the second remittance, because a detail that ignored the number and opened the
    // first would go unnoticed with 1.
    auto detail = entry.detail(context, x12::ItemNumber(2), c.view);
    auto* remittance = dynamic_cast<RemittanceDetailPresenter*>(detail.get());
    ASSERT_NE(remittance, nullptr);
    EXPECT_EQ(remittance->view(), c.expected);
    EXPECT_EQ(remittance->remittance(), x12::ItemNumber(2));
  }
}

}  // namespace
}  // namespace vellumar::app
