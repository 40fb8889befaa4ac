// The batch print of every remittance: pages on the portrait and landscape grids, continuation and
// end lines, page numbers starting again for each remittance, and the port's part of the job.
#include "output/remittance_batch_print.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "output/listing_printer.h"
#include "output/print_progress.h"
#include "support/test_support.h"
#include "transactions/remittance_detail.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::output {
namespace {

using ui::DrawnText;
using ui::ScriptedPort;
using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

const FixedPrintClock kClock("14:05:09", "03/07/25");
// VELLUMAR_TEST_DATA_DIR has to be defined by the build as a string literal; without it this file
// does not compile.
const std::string kFourRemittances =
    std::string(VELLUMAR_TEST_DATA_DIR) + "/remittance835/four-remittances.835";

using Page = std::vector<DrawnText>;

// The texts drawn at the body column on whole grid lines: the remittance's own lines.
std::vector<DrawnText> bodyOf(const Page& page, int firstLine, int lastLine) {
  std::vector<DrawnText> body;
  for (const DrawnText& text : page) {
    // The comparison with the truncated line number keeps out header texts, which lie a fraction
    // of a line below the grid. The line range leaves out the footers, which stand below the body.
    if (text.column == kBodyColumn && text.line >= firstLine && text.line <= lastLine &&
        text.line == static_cast<int>(text.line)) {
      body.push_back(text);
    }
  }
  return body;
}

// Line, column and text all have to match exactly, including the fraction in a header's line.
bool has(const Page& page, const DrawnText& wanted) {
  return std::find(page.begin(), page.end(), wanted) != page.end();
}

// Ignores the position, but compares the whole text: "EOB" is not found in "End of EOB.", which
// the test for missing headers relies on.
bool hasText(const Page& page, std::string_view text) {
  return std::any_of(page.begin(), page.end(), [&](const DrawnText& t) { return t.text == text; });
}

// Checks that the pages from `first` print `lines` in order, `perPage` to a page from line
// `firstLine`, each full page ending with "Continued." and the last with the "End of" line; gives
// the index of the page after them.
std::size_t expectRemittancePages(const std::vector<Page>& pages, std::size_t first,
                                  const std::vector<std::string>& lines, int firstLine, int perPage,
                                  double footer, const std::string& title) {
  std::size_t page = first;
  std::size_t next = 0;
  while (true) {
    EXPECT_LT(page, pages.size());
    // ASSERT_LT cannot be used in a function that returns a value, so the check above is followed
    // by this return, which keeps pages[page] in range.
    if (page >= pages.size()) return page;
    const auto body = bodyOf(pages[page], firstLine, firstLine + perPage - 1);
    for (std::size_t i = 0; i < body.size(); ++i) {
      EXPECT_EQ(body[i], (DrawnText{static_cast<double>(firstLine + static_cast<int>(i)),
                                    kBodyColumn, lines[next + i]}));
    }
    next += body.size();
    // A page with fewer than perPage lines is the last one of its remittance. When the lines fill
    // their pages exactly, that is a further page with no body lines: 120 lines at 60 to a page
    // would take three pages.
    if (body.size() < static_cast<std::size_t>(perPage)) {
      EXPECT_EQ(next, lines.size());
      EXPECT_TRUE(has(pages[page], {footer, 36, "End of " + title + "."}));
      EXPECT_FALSE(hasText(pages[page], "Continued."));
      return page + 1;
    }
    EXPECT_TRUE(has(pages[page], {footer, 60, "Continued."}));
    ++page;
  }
}

TEST(RemittanceBatchPrint, DataSheetsOnPortraitPagesWithHeaders) {
  x12::LoadedFile file = x12::loadX12File(kFourRemittances);
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded);
  ScriptedPort port;
  // No destination is queued, because a batch goes straight to the printer: the calls below begin
  // with the timed message.
  const int pages = printRemittanceBatch(port, file.table, RemittanceBatchKind::DataSheet, kClock);
  EXPECT_EQ(port.calls(), (std::vector<std::string>{
                              "showTimedMessage|Print Listing....|Printing Remittance Data Sheet "
                              "....|2000",
                              "beginPrintJob|Preview Remittance Data Sheet."}));
  ASSERT_EQ(port.printJobs.size(), 1u);
  const auto& job = port.printJobs.front();
  EXPECT_TRUE(job.finished);
  EXPECT_EQ(job.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(job.grid.linesPerPage, 66);
  EXPECT_EQ(static_cast<int>(job.pages.size()), pages);

  // The expected lines come from the same table that was printed, so the test checks how lines are
  // spread over pages and not their wording.
  transactions::RemittanceContext context(file.table);
  std::size_t page = 0;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("remittance " + std::to_string(k));
    const auto lines =
        transactions::remittanceDetailLines(context, k, transactions::RemittanceView::Summary);
    // Keeps the index of the remittance's first page, from which the page numbers below are
    // counted. The first remittance takes indexes 0 and 1, so the second starts at index 2 with
    // "Page :  1".
    const std::size_t first = page;
    page = expectRemittancePages(job.pages, page, lines, 5, 60, 65, "Remittance Data Sheet");
    // Every remittance starts on page 1; its later pages count on.
    for (std::size_t p = first; p < page; ++p) {
      const auto header = pageHeader(ui::Orientation::Portrait, "Remittance Data Sheet",
                                     static_cast<int>(p - first + 1), "14:05:09", "03/07/25");
      for (const PlacedText& text : header) {
        EXPECT_TRUE(has(job.pages[p], {text.line, text.column, text.text})) << text.text;
      }
    }
  }
  EXPECT_EQ(page, job.pages.size());
  // The first remittance's 87 lines take two pages: 60 and 27.
  EXPECT_EQ(bodyOf(job.pages[0], 5, 64).size(), 60u);
  EXPECT_EQ(bodyOf(job.pages[1], 5, 64).size(), 27u);
}

TEST(RemittanceBatchPrint, EobsOnLandscapePagesWithoutHeaders) {
  std::string lines;
  // Fifty service lines push the first EOB past the 45 lines of a landscape page. The second claim
  // has none and fits on one page, which makes the three pages expected below.
  for (int i = 1; i <= 50; ++i) lines += "SVC*HC:9921" + std::to_string(i % 10) + "*10*5~";
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~"
                "CLP*A*1*500*250~NM1*QC*1*DOE*JANE~" +
                lines + "CLP*B*1*10*10~NM1*QC*1*ROE*RICHARD~SE*9*0009~GE*1*9~IEA*1*000000001~");
  ScriptedPort port;
  printRemittanceBatch(port, table, RemittanceBatchKind::Eob, kClock);
  ASSERT_EQ(port.printJobs.size(), 1u);
  const auto& job = port.printJobs.front();
  EXPECT_EQ(job.title, "Preview EOB.");
  EXPECT_EQ(job.orientation, ui::Orientation::Landscape);
  EXPECT_EQ(job.grid.linesPerPage, 92);
  EXPECT_EQ(job.grid.columnsPerPage, 120);

  transactions::RemittanceContext context(table);
  std::size_t page = 0;
  for (int k = 1; k <= 2; ++k) {
    page = expectRemittancePages(job.pages, page, transactions::remittanceEobLines(context, k), 2,
                                 45, 59, "EOB");
  }
  EXPECT_EQ(page, job.pages.size());
  EXPECT_EQ(job.pages.size(), 3u);  // the first EOB runs to a second page
  for (const Page& drawn : job.pages) EXPECT_FALSE(hasText(drawn, "EOB"));  // no header
}

TEST(RemittanceBatchPrint, NothingWithoutRemittancesOrWithoutAPrinter) {
  const x12::SegmentTable empty =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~"
                "SE*2*0009~GE*1*9~IEA*1*000000001~");
  // A batch without claims returns 0 before it touches the port, so not even the printing message
  // is shown. With claims but no printer, as tested below, the result is also 0 and no job is
  // begun.
  ScriptedPort port;
  EXPECT_EQ(printRemittanceBatch(port, empty, RemittanceBatchKind::Eob, kClock), 0);
  EXPECT_TRUE(port.calls().empty());

  x12::LoadedFile file = x12::loadX12File(kFourRemittances);
  ScriptedPort noPrinter;
  noPrinter.setHasPrinter(false);
  EXPECT_EQ(printRemittanceBatch(noPrinter, file.table, RemittanceBatchKind::DataSheet, kClock), 0);
  EXPECT_TRUE(noPrinter.printJobs.empty());
}

TEST(RemittanceBatchPrint, LongBatchesPrintUnderTheMeterAndCancelAbandonsThem) {
  std::string remittances;
  // Each remittance starts on a page of its own, so this many of them give at least
  // kPagesWorthAMeter + 5 pages, however short they are.
  for (std::size_t k = 1; k <= kPagesWorthAMeter + 5; ++k) {
    remittances += "CLP*C" + std::to_string(k) + "*1*20*10~NM1*QC*1*DOE*JANE~SVC*HC:99213*20*10~";
  }
  const x12::SegmentTable table = tableFrom(
      isaHeader() + "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~" +
      remittances + "SE*9*0009~GE*1*9~IEA*1*000000001~");
  // The same batch drawn straight onto a sink, without port or meter.
  ui::RecordingPageSink::Job direct;
  // The sink writes into `direct`, which therefore has to outlive it and holds the pages for the
  // comparison below.
  ui::RecordingPageSink sink(direct);
  const int directPages =
      drawRemittanceBatch(sink, table, RemittanceBatchKind::Eob, "14:05:09", "03/07/25");
  struct Case {
    const char* name;
    int cancelAfter;  // -1: never
    int pages;
  };
  // A cancelled batch reports 0 pages even if some were already drawn. The checks below use that 0
  // to tell the two cases apart.
  const Case cases[] = {{"whole", -1, directPages}, {"cancelled", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.recordingMeter.cancelAfter = c.cancelAfter;
    EXPECT_EQ(printRemittanceBatch(port, table, RemittanceBatchKind::Eob, kClock), c.pages);
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& job = port.printJobs.front();
    EXPECT_EQ(job.finished, c.pages != 0);
    EXPECT_EQ(job.abandoned, c.pages == 0) << "a stopped job is abandoned, never finished";
    EXPECT_EQ(port.recordingMeter.title, "Printing EOB");
    EXPECT_FALSE(port.recordingMeter.isOpen);
    if (c.pages != 0) {
      // Compares all the texts of all pages, so going through the port and the meter changes
      // nothing in what is drawn.
      EXPECT_EQ(job.pages, direct.pages);
    } else {
      EXPECT_LT(job.pages.size(), direct.pages.size());
    }
  }
}

TEST(RemittanceBatchPrint, ABatchOfThousandsOfRemittancesAsksBeforeItsPreview) {
  std::string remittances;
  // One remittance more than the limit is enough, since each takes at least one page. The
  // identifiers C1, C2 and so on keep the claims distinct.
  for (std::size_t k = 1; k <= kPagesWorthAskingBeforePreview + 1; ++k) {
    remittances += "CLP*C" + std::to_string(k) + "*1*20*10~NM1*QC*1*DOE*JANE~";
  }
  const x12::SegmentTable table = tableFrom(
      isaHeader() + "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~" +
      remittances + "SE*9*0009~GE*1*9~IEA*1*000000001~");
  for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
    ScriptedPort port;
    port.setPrintPreviews(true);
    port.expectYesNo(answer);
    const int pages = printRemittanceBatch(port, table, RemittanceBatchKind::Eob, kClock);
    EXPECT_TRUE(port.allAnswersUsed());
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& job = port.printJobs.front();
    EXPECT_TRUE(job.finished);
    // Both answers print the whole batch; No merely skips the preview.
    EXPECT_EQ(job.withoutPreview, answer == ui::Answer::No);
    EXPECT_EQ(static_cast<std::size_t>(pages), job.pages.size());
    // Greater than, not equal to a fixed number, because a remittance may run over several pages
    // and their count is just a lower bound.
    EXPECT_GT(job.pages.size(), kPagesWorthAskingBeforePreview);
  }
}

TEST(RemittanceBatchPrint, RemittancesAreCountedBySubscriberLoopsWhenThereAreAny) {
  // The HL segment with level code 22 opens a subscriber loop. There is one of these beside three
  // CLP claims, and the count is 1: once such loops are present they are counted instead of the
  // claims.
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~"
                "CLP*A*1*1*1~CLP*B*1*1*1~CLP*C*1*1*1~HL*1**22*0~SE*2*0009~GE*1*9~"
                "IEA*1*000000001~");
  EXPECT_EQ(remittanceBatchCount(table), 1u);
  // These titles also appear in the job title, the timed message, the meter and the "End of" line,
  // so a change here shows up in the other tests too.
  EXPECT_EQ(remittanceBatchTitle(RemittanceBatchKind::Eob), "EOB");
  EXPECT_EQ(remittanceBatchTitle(RemittanceBatchKind::DataSheet), "Remittance Data Sheet");
}

}  // namespace
}  // namespace vellumar::output
