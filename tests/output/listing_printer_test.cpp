/*
 * Drives printListing against a ScriptedPort that answers the dialogs and records what is drawn,
 * then checks the recording. The tests that print queue a destination first, and a file name or a
 * yes/no answer where one is needed, because the port replies from that script. Afterwards they
 * read back the status, the calls in order, the print jobs and the clipboard. Jobs are built from
 * numbered lines, so a lost, repeated or misplaced line shows by its number. The layout functions
 * also run without a port and are compared with the recording, and the print clock's formats come
 * last.
 */
#include "output/listing_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "output/print_clock.h"
#include "output/print_progress.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::output {
namespace {

using ui::Destination;
using ui::DrawnText;
using ui::Orientation;
using ui::ScriptedPort;

// The time comes first, then the date, both as finished text. Header expectations and direct
// layoutListing calls repeat these two values, so a change here has to be made there too.
const FixedPrintClock kClock("14:05:09", "03/07/25");
constexpr const char* kTitle = "X12 837 Claim Data";

// Numbering starts at 1, so the text of a line tells its place in the listing. A count of 0 gives
// an empty vector, which the page count test uses.
std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

// Leaves the line count unset, so the whole vector is printed; a test that wants a limit sets
// lineCount afterwards. The braces fill ListingPrintJob by position: lines, line count, title,
// orientation, frame.
ListingPrintJob job(int lineCount, Orientation orientation = Orientation::Portrait,
                    bool framed = true) {
  return {numberedLines(lineCount), std::nullopt, kTitle, orientation, framed};
}

// The last line gets its CR LF too, so the expected text ends with a line break.
std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Binary mode keeps the CR LF pairs as they are on disk; text mode on Windows would turn them into
// single newlines and the comparison with crlfText would fail. A file that cannot be opened reads
// as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The body lines of a recorded page: the listing's own texts, which all begin "Line ".
std::vector<DrawnText> bodyOf(const std::vector<DrawnText>& page) {
  std::vector<DrawnText> body;
  for (const auto& text : page) {
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    // "Continued." and "End of ..." lines begin otherwise and are left out.
    if (text.text.rfind("Line ", 0) == 0) body.push_back(text);
  }
  return body;
}

// Compares the whole text and gives the first match, or nullptr if there is none. The pointer
// leads into `page`, which has to stay alive and unchanged while the pointer is used.
const DrawnText* find(const std::vector<DrawnText>& page, const std::string& text) {
  for (const auto& drawn : page) {
    if (drawn.text == text) return &drawn;
  }
  return nullptr;
}

// The port records a call as its name and arguments joined by '|', so this is the exact entry to
// expect for the timed message.
const std::string kPrintingMessage =
    std::string("showTimedMessage|Print Listing....|Printing ") + kTitle + " ....|2000";

// --- pagination on the printer ---------------------------------------------------------------

struct PaginationCase {
  const char* name;
  Orientation orientation;
  bool framed;
  int lines;
  // One entry per expected page, adding up to `lines`. A final 0 stands for the extra page that
  // follows an exactly full one.
  std::vector<int> bodyPerPage;
  int firstBodyLine;
  int footerLine;  // "Continued." and "End of" line
};

// GoogleTest finds this function by argument-dependent lookup and shows the case name in its
// messages instead of the struct's raw bytes.
void PrintTo(const PaginationCase& c, std::ostream* out) {
  *out << c.name;
}

class Pagination : public ::testing::TestWithParam<PaginationCase> {};

TEST_P(Pagination, PagesHoldTheDesignedLinesAndFooters) {
  const PaginationCase& c = GetParam();
  ScriptedPort port;
  port.expectDestination(Destination::Printer);

  PrintResult result = printListing(port, job(c.lines, c.orientation, c.framed), kClock);

  ASSERT_EQ(result.status, PrintStatus::Printed);
  // Has to stop the test on failure, since front() of an empty vector is undefined. The page count
  // assertion below likewise protects the indexing of bodyPerPage.
  ASSERT_EQ(port.printJobs.size(), 1u);
  const auto& printed = port.printJobs.front();
  EXPECT_TRUE(printed.finished);
  EXPECT_EQ(printed.orientation, c.orientation);
  ASSERT_EQ(printed.pages.size(), c.bodyPerPage.size());
  EXPECT_EQ(result.pageCount, static_cast<int>(c.bodyPerPage.size()));

  int next = 1;
  for (std::size_t p = 0; p < printed.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& page = printed.pages[p];
    const auto body = bodyOf(page);
    ASSERT_EQ(static_cast<int>(body.size()), c.bodyPerPage[p]);
    for (std::size_t i = 0; i < body.size(); ++i) {
      EXPECT_EQ(body[i],
                (DrawnText{double(c.firstBodyLine + int(i)), 2, "Line " + std::to_string(next++)}));
    }
    const bool last = p + 1 == printed.pages.size();
    const DrawnText* continued = find(page, "Continued.");
    const DrawnText* end = find(page, std::string("End of ") + kTitle + ".");
    if (last) {
      EXPECT_EQ(continued, nullptr);
      if (c.framed) {
        ASSERT_NE(end, nullptr);
        // The text was already matched by find, so end->text merely fills the third field; what is
        // compared here is the line and column.
        EXPECT_EQ(*end, (DrawnText{double(c.footerLine), 36, end->text}));
      } else {
        EXPECT_EQ(end, nullptr);
      }
    } else {
      ASSERT_NE(continued, nullptr);
      EXPECT_EQ(*continued, (DrawnText{double(c.footerLine), 60, "Continued."}));
      EXPECT_EQ(end, nullptr);
    }
    // The total catches stray texts that the checks above would not notice. Page 1 of the 120-line
    // framed portrait case has 5 + 52 + 1 = 58 texts; the last unframed page has its body lines
    // and nothing more.
    const std::size_t headerTexts = c.framed ? 5 : 0;
    const std::size_t footers = last && !c.framed ? 0 : 1;
    EXPECT_EQ(page.size(), headerTexts + body.size() + footers)
        << "nothing but header, body, footer";
  }
  // `next` stands one past the last line printed, so no line at the end of the listing was
  // dropped.
  EXPECT_EQ(next, c.lines + 1);
}

// The cases sit around the page capacity: 51 lines fit on one framed portrait page, while 52 fill
// it and lead to a second page with header and "End of" line but no body. The case names become
// part of the test names, so they have to be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    ListingPrinter, Pagination,
    ::testing::Values(
        PaginationCase{"PortraitThreePages", Orientation::Portrait, true, 120, {52, 52, 16}, 5, 59},
        PaginationCase{"PortraitExactlyOnePage", Orientation::Portrait, true, 52, {52, 0}, 5, 59},
        PaginationCase{"PortraitOneShort", Orientation::Portrait, true, 51, {51}, 5, 59},
        PaginationCase{
            "LandscapeFortyTwoPerPage", Orientation::Landscape, true, 100, {42, 42, 16}, 5, 49},
        PaginationCase{"LandscapeExactlyOnePage", Orientation::Landscape, true, 42, {42, 0}, 5, 49},
        PaginationCase{"UnframedPortrait", Orientation::Portrait, false, 120, {55, 55, 10}, 2, 59},
        // The page a full last page leads to stays blank without a frame.
        PaginationCase{"UnframedExactlyOnePage", Orientation::Portrait, false, 55, {55, 0}, 2, 59},
        PaginationCase{"UnframedLandscape", Orientation::Landscape, false, 50, {45, 5}, 2, 49}),
    [](const auto& info) { return std::string(info.param.name); });

// --- page header ---------------------------------------------------------------------------------

TEST(ListingPrinter, PortraitHeaderTextsAndPositions) {
  ScriptedPort port;
  port.expectDestination(Destination::Printer);
  printListing(port, job(120), kClock);

  // The header is shifted down by a fraction of a line, so its texts lie off the whole grid lines
  // that the body uses. The exact fraction is taken from pageGeometry rather than fixed here.
  const double top = pageGeometry(Orientation::Portrait).headerTop;
  EXPECT_GT(top, 0.0);
  EXPECT_LT(top, 0.1) << "a nudge of a few pixels, not a line";
  const auto& pages = port.printJobs.front().pages;
  // 120 lines give three pages, so pages[2] exists. The five header texts are drawn before the
  // body, and their order counts in the comparison: the title comes first although "Page" stands a
  // line higher.
  const std::vector<DrawnText> header3(pages[2].begin(), pages[2].begin() + 5);
  EXPECT_EQ(header3, (std::vector<DrawnText>{
                         {top + 2, 2, kTitle},
                         {top + 1, 52, "      Page :  3"},
                         {top + 2, 52, "Print Time : 14:05:09"},
                         {top + 3, 52, "Print Date : 03/07/25"},
                         {top + 4, 0, std::string(80, '=')},
                     }));
}

TEST(ListingPrinter, LandscapeHeaderTextsAndPositions) {
  const double top = pageGeometry(Orientation::Landscape).headerTop;
  EXPECT_GT(top, 0.0);
  EXPECT_LT(top, 0.1);
  // Time and date are passed in as text and placed unchanged, so the longer date form needs no
  // other column. A two-digit page number fills the field that is padded with a space for page 3
  // in the portrait test.
  const auto header = pageHeader(Orientation::Landscape, "EOB", 12, "09:00:00", "2025/03/07");
  EXPECT_EQ(header, (std::vector<PlacedText>{
                        {top + 2, 2, "EOB"},
                        {top + 1, 138, "      Page : 12"},
                        {top + 2, 132, "Print Time : 09:00:00"},
                        {top + 3, 132, "Print Date : 2025/03/07"},
                        {top + 4, 0, std::string(148, '=')},
                    }));
}

TEST(ListingPrinter, PrintJobTitleGridAndMessage) {
  struct Case {
    Orientation orientation;
    ui::PageGrid grid;
  };
  // Three lines make a single short page, so neither a meter nor a question enters the list of
  // calls.
  for (const Case& c :
       {Case{Orientation::Portrait, {66, 80, 60}}, Case{Orientation::Landscape, {92, 120, 90}}}) {
    ScriptedPort port;
    port.expectDestination(Destination::Printer);
    printListing(port, job(3, c.orientation), kClock);
    EXPECT_EQ(port.calls(),
              (std::vector<std::string>{"chooseDestination", kPrintingMessage,
                                        std::string("beginPrintJob|Preview ") + kTitle + "."}));
    const auto& printed = port.printJobs.front();
    EXPECT_EQ(printed.grid.linesPerPage, c.grid.linesPerPage);
    EXPECT_EQ(printed.grid.columnsPerPage, c.grid.columnsPerPage);
    EXPECT_EQ(printed.grid.fontLines, c.grid.fontLines);
    EXPECT_EQ(printed.title, std::string("Preview ") + kTitle + ".");
  }
}

TEST(ListingPrinter, LayoutWithoutAPortMatchesThePrinter) {
  ScriptedPort port;
  port.expectDestination(Destination::Printer);
  // 60 lines make pages of 52 and 8, so both the "Continued." and the "End of" footer are part of
  // the comparison.
  const ListingPrintJob printed = job(60);
  printListing(port, printed, kClock);

  const PageLayout layout = layoutListing(printed, "14:05:09", "03/07/25");
  const auto& recorded = port.printJobs.front().pages;
  ASSERT_EQ(layout.pages.size(), recorded.size());
  for (std::size_t p = 0; p < recorded.size(); ++p) {
    // Texts are compared by index, so the drawing order has to agree as well as the contents.
    ASSERT_EQ(layout.pages[p].texts.size(), recorded[p].size());
    for (std::size_t i = 0; i < recorded[p].size(); ++i) {
      const PlacedText& placed = layout.pages[p].texts[i];
      EXPECT_EQ(recorded[p][i], (DrawnText{placed.line, placed.column, placed.text}));
    }
  }
}

// --- long jobs under the meter ---------------------------------------------------------------

TEST(ListingPrinter, LongJobsPrintUnderTheMeterAndCancelAbandonsThem) {
  // 52 body lines to a portrait page: a few pages more than are printed without the meter.
  const int lines = static_cast<int>(kPagesWorthAMeter + 5) * 52;
  // The line count is an exact multiple of 52, so the layout has one more page than the factor:
  // kPagesWorthAMeter + 6, the last without body lines.
  const ListingPrintJob printed = job(lines);
  const PageLayout layout = layoutListing(printed, "14:05:09", "03/07/25");
  struct Case {
    const char* name;
    int cancelAfter;  // -1: never
    PrintStatus status;
    bool finished;
  };
  const Case cases[] = {
      {"whole", -1, PrintStatus::Printed, true},
      {"cancelled", 1, PrintStatus::Abandoned, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.expectDestination(Destination::Printer);
    port.recordingMeter.cancelAfter = c.cancelAfter;
    EXPECT_EQ(printListing(port, printed, kClock).status, c.status);
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& recorded = port.printJobs.front();
    EXPECT_EQ(recorded.finished, c.finished);
    EXPECT_EQ(recorded.abandoned, !c.finished) << "a stopped job is abandoned, never finished";
    EXPECT_EQ(port.recordingMeter.title, std::string("Printing ") + kTitle);
    EXPECT_FALSE(port.recordingMeter.isOpen) << "closed before any preview";
    if (c.finished) {
      ASSERT_EQ(recorded.pages.size(), layout.pages.size());
      // The footer is drawn after the body, which makes the "End of" line the very last text of a
      // completed job.
      EXPECT_EQ(recorded.pages.back().back().text, std::string("End of ") + kTitle + ".");
    } else {
      EXPECT_LT(recorded.pages.size(), layout.pages.size());
    }
  }

  // A short job does not open the meter.
  ScriptedPort port;
  port.expectDestination(Destination::Printer);
  EXPECT_EQ(printListing(port, job(120), kClock).status, PrintStatus::Printed);
  EXPECT_EQ(port.recordingMeter.openCount, 0);
}

TEST(ListingPrinter, PageCountIsTheLayoutsWithoutLayingItOut) {
  for (Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
    for (bool framed : {true, false}) {
      // The counts lie on both sides of the capacities 42, 52 and 55, where an extra page appears.
      // For example, 104 framed portrait lines fill two pages and need a third. Time and date do
      // not affect the count, so short dummies do.
      for (int lines : {0, 1, 41, 42, 43, 51, 52, 53, 54, 55, 56, 104, 105, 1000}) {
        const ListingPrintJob printed = job(lines, orientation, framed);
        EXPECT_EQ(listingPageCount(printed), layoutListing(printed, "t", "d").pages.size())
            << lines << " lines, framed " << framed;
      }
    }
  }
}

TEST(ListingPrinter, PagesAreLaidOutOneAtATimeAsTheSinkTakesThem) {
  // 2080 lines would give 41 pages, far more than the three that are taken.
  const ListingPrintJob printed = job(52 * 40);
  std::size_t taken = 0;
  const PageLayout whole = layoutListing(printed, "t", "d");
  const bool complete = forEachListingPage(printed, "t", "d", [&](const PrintedPage& page) {
    EXPECT_EQ(page.texts, whole.pages[taken].texts) << "page " << taken + 1;
    // The sink's return value says whether to go on: true after pages 1 and 2, false after page 3.
    // That false also becomes the result of forEachListingPage.
    return ++taken < 3;  // the person stops after the third page
  });
  EXPECT_FALSE(complete);
  EXPECT_EQ(taken, 3u) << "no page is laid out after the sink said stop";
}

TEST(ListingPrinter, APreviewOfThousandsOfPagesAsksFirst) {
  constexpr int kBodyLines = 52;
  // This many lines fill exactly kPagesWorthAskingBeforePreview pages, and the full last page
  // leads to one more. One line fewer stays at the limit, which is why the longLines - 1 case
  // expects no question.
  const int longLines = static_cast<int>(kPagesWorthAskingBeforePreview) * kBodyLines;
  struct Case {
    const char* name;
    bool previews;
    int lines;
    std::optional<ui::Answer> answer;  // absent: no question
    // Matters when the answer is No, since the job then goes to a device without a preview. If
    // none is chosen, the job is abandoned.
    bool deviceChosen;
    PrintStatus status;
    bool withoutPreview;
  };
  const Case cases[] = {
      {"preview wanted", true, longLines, ui::Answer::Yes, true, PrintStatus::Printed, false},
      {"straight to a device", true, longLines, ui::Answer::No, true, PrintStatus::Printed, true},
      {"no device chosen", true, longLines, ui::Answer::No, false, PrintStatus::Abandoned, true},
      {"a few thousand pages", true, longLines - 1, std::nullopt, true, PrintStatus::Printed,
       false},
      {"a sink without preview", false, longLines, std::nullopt, true, PrintStatus::Printed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.setPrintPreviews(c.previews, c.deviceChosen);
    port.expectDestination(Destination::Printer);
    // An answer is queued only where a question is expected; allAnswersUsed then shows that the
    // question really came.
    if (c.answer) port.expectYesNo(*c.answer);
    const ListingPrintJob printed = job(c.lines);
    EXPECT_EQ(printListing(port, printed, kClock).status, c.status);
    EXPECT_TRUE(port.allAnswersUsed());
    const bool asked = std::any_of(port.calls().begin(), port.calls().end(), [](const auto& call) {
      // The question is searched for with the limit plus one, the true page count of the longLines
      // jobs.
      return call.find(longPreviewQuestion(kPagesWorthAskingBeforePreview + 1)) !=
             std::string::npos;
    });
    EXPECT_EQ(asked, c.answer.has_value());
    // A job is recorded even when no device is chosen: it has been begun, and is then abandoned
    // with no pages.
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& recorded = port.printJobs.front();
    EXPECT_EQ(recorded.withoutPreview, c.withoutPreview);
    if (c.status == PrintStatus::Printed) {
      EXPECT_TRUE(recorded.finished);
      EXPECT_EQ(recorded.pages.size(), listingPageCount(printed));
    } else {
      EXPECT_TRUE(recorded.abandoned);
      EXPECT_TRUE(recorded.pages.empty()) << "nothing is drawn before a device is chosen";
    }
  }
}

TEST(ListingPrinter, TheLongPreviewQuestionSaysTheNumberOfPages) {
  EXPECT_EQ(longPreviewQuestion(2000000),
            "This print job has at least 2,000,000 pages. Show them in a preview first?\n\n"
            "A preview of so many pages takes a long time and a lot of memory. No prints them "
            "straight to a printer or PDF file that you choose now.");
  // The leading space makes sure that the number starts there, so extra digits in front would not
  // pass. 999 shows that numbers below a thousand get no comma.
  EXPECT_NE(longPreviewQuestion(3001).find(" 3,001 pages"), std::string::npos);
  EXPECT_NE(longPreviewQuestion(999).find(" 999 pages"), std::string::npos);
}

// The destination is still asked for; the missing printer ends the print afterwards, before a job
// is begun.
TEST(ListingPrinter, NoPrinterPrintsNothing) {
  ScriptedPort port;
  port.setHasPrinter(false);
  port.expectDestination(Destination::Printer);
  EXPECT_EQ(printListing(port, job(10), kClock).status, PrintStatus::NoPrinter);
  EXPECT_TRUE(port.printJobs.empty());
}

// --- file and clipboard ----------------------------------------------------------------------

TEST(ListingPrinter, ClipboardGetsEveryLineWithCrLfAndNoFrame) {
  ScriptedPort port;
  port.expectDestination(Destination::Clipboard);
  EXPECT_EQ(printListing(port, job(120), kClock).status, PrintStatus::CopiedToClipboard);
  // The text is the plain listing, without page breaks, "Continued." or "End of" lines, although
  // the job is framed and would fill three pages on a printer.
  EXPECT_EQ(port.clipboard, crlfText(numberedLines(120)));
  EXPECT_TRUE(port.printJobs.empty());
  EXPECT_EQ(port.calls(),
            (std::vector<std::string>{"chooseDestination", kPrintingMessage, "setClipboardText"}));
}

TEST(ListingPrinter, FileGetsTheWholeTextUnderTheChosenName) {
  // The file starts with other content, so the comparison below also proves that the text replaces
  // it instead of being appended.
  testing::TempFile file("old content that is replaced", "listing.txt");
  ScriptedPort port;
  port.expectDestination(Destination::File);
  port.expectFileToSave(file.path());

  const PrintResult result = printListing(port, job(120), kClock);

  EXPECT_EQ(result.status, PrintStatus::WrittenToFile);
  EXPECT_EQ(result.path, file.path());
  EXPECT_EQ(readFile(file.path()), crlfText(numberedLines(120)));
  // The file name is asked for before the timed message appears.
  EXPECT_EQ(port.calls(), (std::vector<std::string>{"chooseDestination",
                                                    "chooseFileToSave|Destination File|x12data.txt",
                                                    kPrintingMessage}));
}

TEST(ListingPrinter, NoFileNameWritesNoFile) {
  // Two answers are tried, one of them without a value. Both end in NoFileChosen, and both are
  // used up, so the chooser was really shown.
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScriptedPort port;
    port.expectDestination(Destination::File);
    port.expectFileToSave(answer);
    EXPECT_EQ(printListing(port, job(5), kClock).status, PrintStatus::NoFileChosen);
    EXPECT_TRUE(port.allAnswersUsed());
  }
}

TEST(ListingPrinter, UnwritableFileIsTracedAndReportedToTheCallerOnly) {
  testing::TempFile file("", "listing.txt");
  // The folder in this path is never created, so opening the file for writing fails whatever
  // rights the test runs with.
  const std::string path =
      (std::filesystem::path(file.path()).parent_path() / "missing-folder" / "out.txt").string();
  // Has to exist before printListing runs in order to capture the line that the failed write
  // traces.
  shell::CapturingTraceSink trace;
  ScriptedPort port;
  port.expectDestination(Destination::File);
  port.expectFileToSave(path);

  const PrintResult result = printListing(port, job(5), kClock);

  EXPECT_EQ(result.status, PrintStatus::FileNotWritten);
  EXPECT_NE(result.errorNumber, 0);
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_EQ(trace.lines()[0],
            path + " <ERROR> FC-Create Write #" + shell::traceErrorNumber(result.errorNumber));
  // Looks for calls that begin with "showMessage". The timed printing message begins with
  // "showTimedMessage" and does not match, so it may still appear.
  for (const auto& call : port.calls()) EXPECT_NE(call.rfind("showMessage", 0), 0u) << call;
}

// --- frame flag 0 in every destination -------------------------------------------------------

TEST(ListingPrinter, UnframedJobCompletesInEveryDestination) {
  // 60 unframed lines make pages of 55 and 5, so the printer part sees one "Continued." page and a
  // last page without any footer.
  const ListingPrintJob unframed = job(60, Orientation::Portrait, false);
  {
    ScriptedPort port;
    port.expectDestination(Destination::Printer);
    EXPECT_EQ(printListing(port, unframed, kClock).status, PrintStatus::Printed);
    const auto& pages = port.printJobs.front().pages;
    EXPECT_TRUE(port.printJobs.front().finished);
    for (const auto& page : pages) {
      for (const auto& text : page) {
        EXPECT_TRUE(text.text.rfind("Line ", 0) == 0 || text.text == "Continued.") << text.text;
      }
    }
  }
  {
    ScriptedPort port;
    port.expectDestination(Destination::Clipboard);
    EXPECT_EQ(printListing(port, unframed, kClock).status, PrintStatus::CopiedToClipboard);
    EXPECT_EQ(port.clipboard, crlfText(numberedLines(60)));
  }
  {
    testing::TempFile file("", "unframed.txt");
    ScriptedPort port;
    port.expectDestination(Destination::File);
    port.expectFileToSave(file.path());
    EXPECT_EQ(printListing(port, unframed, kClock).status, PrintStatus::WrittenToFile);
    EXPECT_EQ(readFile(file.path()), crlfText(numberedLines(60)));
  }
}

// --- nothing to print --------------------------------------------------------------------------

TEST(ListingPrinter, OneEmptyLinePrintsNothingInAnyDestination) {
  // A line of spaces counts as empty just like one without characters, and the frame does not make
  // such a listing worth printing.
  for (const std::string& only : {std::string(), std::string("     ")}) {
    for (Destination destination :
         {Destination::Printer, Destination::File, Destination::Clipboard, Destination::Closed}) {
      testing::TempFile file("", "empty.txt");
      // TempFile is there for its path; removing the file first lets the check below tell whether
      // printListing created one.
      std::filesystem::remove(file.path());
      ScriptedPort port;
      port.expectDestination(destination);
      if (destination == Destination::File) port.expectFileToSave(file.path());

      const ListingPrintJob empty{{only}, std::nullopt, kTitle, Orientation::Portrait, true};
      EXPECT_EQ(printListing(port, empty, kClock).status, PrintStatus::NothingToPrint);

      EXPECT_TRUE(port.printJobs.empty());
      EXPECT_TRUE(port.clipboard.empty());
      EXPECT_FALSE(std::filesystem::exists(file.path()));
      // The prefix "show" covers the timed message as well, so an empty listing ends without even
      // the printing message.
      for (const auto& call : port.calls()) EXPECT_NE(call.rfind("show", 0), 0u) << call;
    }
  }
}

TEST(ListingPrinter, CancelEndsAtOnce) {
  ScriptedPort port;
  port.expectDestination(Destination::Cancelled);
  EXPECT_EQ(printListing(port, job(10), kClock).status, PrintStatus::Cancelled);
  // Cancelling returns before the timed message, whereas a closed chooser, tested next, still
  // shows it and ends as NoDestination.
  EXPECT_EQ(port.calls(), (std::vector<std::string>{"chooseDestination"}));
  EXPECT_TRUE(port.printJobs.empty());
  EXPECT_TRUE(port.clipboard.empty());
}

TEST(ListingPrinter, ClosedChooserOutputsNothing) {
  ScriptedPort port;
  port.expectDestination(Destination::Closed);
  EXPECT_EQ(printListing(port, job(10), kClock).status, PrintStatus::NoDestination);
  EXPECT_EQ(port.calls(), (std::vector<std::string>{"chooseDestination", kPrintingMessage}));
  EXPECT_TRUE(port.printJobs.empty());
  EXPECT_TRUE(port.clipboard.empty());
}

// --- line count ----------------------------------------------------------------------------------

TEST(ListingPrinter, LineCountLimitsThePrintedLines) {
  struct Case {
    std::size_t lineCount;
    int printed;
  };
  // A count above the number of lines is cut down to it: 25 on a ten-line job gives ten lines.
  for (const Case& c : {Case{3, 3}, Case{10, 10}, Case{25, 10}}) {
    ListingPrintJob counted = job(10);
    counted.lineCount = c.lineCount;
    EXPECT_EQ(listingText(counted), crlfText(std::vector<std::string>(
                                        counted.lines.begin(), counted.lines.begin() + c.printed)));
  }
  // Emptiness is judged on the counted lines alone. With a count of 1, "second" is left out and
  // the listing is empty; without a count it is included, and the listing no longer is.
  ListingPrintJob firstOnly{{"", "second"}, 1, kTitle, Orientation::Portrait, true};
  EXPECT_TRUE(isEmptyListing(firstOnly));
  firstOnly.lineCount.reset();
  EXPECT_FALSE(isEmptyListing(firstOnly));
}

// --- print clock ---------------------------------------------------------------------------------

TEST(PrintClock, TimeIsTwoDigitsEach) {
  EXPECT_EQ(formatTime(9, 5, 1), "09:05:01");
  EXPECT_EQ(formatTime(23, 59, 59), "23:59:59");
}

// The year is cut to two digits in the month-first form, so 2000 becomes "00", and stays whole in
// the year-first form. Month and day are padded to two digits in both.
TEST(PrintClock, DateInBothProgramWideFormats) {
  EXPECT_EQ(formatDate(shell::DateFormat::MonthDayYear, 2025, 3, 7), "03/07/25");
  EXPECT_EQ(formatDate(shell::DateFormat::MonthDayYear, 2000, 12, 31), "12/31/00");
  EXPECT_EQ(formatDate(shell::DateFormat::YearMonthDay, 2025, 3, 7), "2025/03/07");
}

TEST(PrintClock, SystemClockFollowsTheProgramWideFormat) {
  shell::DateFormat format = shell::DateFormat::MonthDayYear;
  // The clock follows later changes of `format`, as the second date shows, so that variable has to
  // outlive it. Lengths are compared because the texts depend on the moment of the run.
  const SystemPrintClock clock(format);
  EXPECT_EQ(clock.dateText().size(), 8u);  // mm/dd/yy
  format = shell::DateFormat::YearMonthDay;
  EXPECT_EQ(clock.dateText().size(), 10u);  // YYYY/MM/DD
  EXPECT_EQ(clock.timeText().size(), 8u);
}

}  // namespace
}  // namespace vellumar::output
