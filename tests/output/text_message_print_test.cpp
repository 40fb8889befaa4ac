// The printed 864 report: message lines from the top of a landscape page, the footer on line 47
// of every page, and a new page rather than lines running into the footer.
#include "output/text_message_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/recorded_pages.h"
#include "support/test_support.h"
#include "transactions/text_message.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::output {
namespace {

using ui::DrawnText;
using ui::ScriptedPort;
using Lines = std::vector<std::string>;

// Checks the report as plain positions on pages first, then as a print run through a scripted port
// that records calls and jobs, and last against stored reports. The layout tests and the print
// runs share one fixed time and date, so a footer is a known string that can be compared whole.
// Positions are a row and a column, counted on the same grid in the layout and in the printed job.
const FixedPrintClock kClock("14:05:09", "12/13/26");
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/text_message/";
// The date stands before the time here, while textMessageFooter and the clock take the time first;
// swapping the two arguments makes FooterText fail.
const std::string kFooter = "End of 864 Report.     File:notice.864     Printed:12/13/26 14:05:09";

// Numbers start at 1 and make each line different, so a lost, repeated or swapped line shows in
// the comparison. A count of 0 gives no lines.
Lines numbered(int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Message line " + std::to_string(i));
  return lines;
}

TEST(TextMessageReport, FooterText) {
  EXPECT_EQ(textMessageFooter("notice.864", "14:05:09", "12/13/26"), kFooter);
}

struct PagesCase {
  const char* name;
  int lines;
  // Message lines expected on each page, without the footer; they add up to the lines field.
  std::vector<int> linesPerPage;
};

// Rows 1 to 46 hold the message and row 47 the footer, so 47 lines split into 46 and 1, and 100
// into 46, 46 and 8. An empty message still gives one page, with the footer alone.
const PagesCase kPages[] = {
    {"NoMessage", 0, {0}},
    {"ThreeLines", 3, {3}},
    {"FullPage", 46, {46}},
    {"OneLineOver", 47, {46, 1}},
    {"LongMessage", 100, {46, 46, 8}},
};

TEST(TextMessageReport, LongMessagesBreakPagesWithTheFooterOnEach) {
  for (const PagesCase& c : kPages) {
    SCOPED_TRACE(c.name);
    const Lines lines = numbered(c.lines);
    const PageLayout layout = layoutTextMessageReport(lines, "notice.864", "14:05:09", "12/13/26");
    ASSERT_EQ(layout.pages.size(), c.linesPerPage.size());
    // Runs on across pages and is not reset, so each page must continue with the line after the
    // last one of the page before.
    std::size_t next = 0;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const auto& texts = layout.pages[p].texts;
      ASSERT_EQ(static_cast<int>(texts.size()), c.linesPerPage[p] + 1);
      for (int i = 0; i < c.linesPerPage[p]; ++i) {
        // Index 0 lands on row 1 and index 45 on row 46, just above the footer.
        EXPECT_EQ(texts[i], (PlacedText{1.0 + i, 2, lines[next++]}));
      }
      EXPECT_EQ(texts.back(), (PlacedText{47, 2, kFooter}));
    }
    EXPECT_EQ(next, lines.size());
  }
}

TEST(TextMessageReport, PrintedLandscapeOnTheSixtySixLineGrid) {
  testing::TempFile file(testing::isaHeader() +
                         "GS*TX*S*R*20261213*1200*21*X*004010~ST*864*0001~MIT*1*T~MSG*Hello~"
                         "SE*4*0001~GE*1*21~IEA*1*000000001~");
  x12::LoadedFile loaded = x12::loadX12File(file.path());
  ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;

  ScriptedPort port;
  const PagePrintResult result = printTextMessageReport(port, file.path(), loaded.table, kClock);
  EXPECT_EQ(result.status, PagePrintStatus::Printed);
  EXPECT_EQ(port.calls(),
            (Lines{"beginPrintJob|Preview X12 864 Report",
                   "showTimedMessage|Print X12 864 Report....|Printing X12 864 Report ....|2000"}));
  const auto& job = port.printJobs.front();
  EXPECT_TRUE(job.finished);
  EXPECT_EQ(job.orientation, ui::Orientation::Landscape);
  EXPECT_EQ(job.grid.linesPerPage, 66);
  EXPECT_EQ(job.grid.columnsPerPage, 80);
  EXPECT_EQ(job.grid.fontLines, 60);
  ASSERT_EQ(job.pages.size(), 1u);
  // The first text drawn is the MSG text; the MIT title does not come before it on the page.
  EXPECT_EQ(job.pages[0].front(), (DrawnText{1, 2, "Hello"}));

  // Without a printer the job is still asked for, but the timed message must not appear, since
  // nothing is being printed.
  ScriptedPort noPrinter;
  noPrinter.setHasPrinter(false);
  EXPECT_EQ(printTextMessageReport(noPrinter, file.path(), loaded.table, kClock).status,
            PagePrintStatus::NoPrinter);
  EXPECT_EQ(noPrinter.calls(), (Lines{"beginPrintJob|Preview X12 864 Report"}));
}

TEST(TextMessageReport, MatchesTheStoredReports) {
  for (const char* name : {"three-lines.864", "no-mit.275"}) {
    SCOPED_TRACE(name);
    x12::LoadedFile loaded = x12::loadX12File(kDataDir + name);
    ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;
    ScriptedPort port;
    // The bare name, so the golden does not depend on where the sources are.
    printTextMessageReport(port, name, loaded.table, kClock);
    ASSERT_EQ(port.printJobs.size(), 1u);
    // The view's title and labels, then the printed pages.
    Lines lines{std::string(transactions::kTextMessageViewTitle)};
    const Lines view = transactions::textMessageViewLines(transactions::messageTitle(loaded.table));
    lines.insert(lines.end(), view.begin(), view.end());
    const Lines pages = testing::recordedPagesText(port.printJobs.front().pages);
    lines.insert(lines.end(), pages.begin(), pages.end());
    const std::string golden = kDataDir + name + ".report.txt";
    vellumar::testing::expectGoldenLines(lines, golden);
  }
}

}  // namespace
}  // namespace vellumar::output
