#include "output/remittance_batch_print.h"

#include <chrono>

#include "output/listing_printer.h"
#include "output/print_progress.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_detail.h"
#include "transactions/remittance_fields.h"
#include "x12/table_search.h"

namespace vellumar::output {
namespace {

struct BatchPage {
  ui::Orientation orientation;
  int firstLine;   // where the body starts
  int lastLine;    // a line drawn past this one ends the page
  int footerLine;  // "Continued." and "End of"
};

// A portrait page's body runs down to line 64, so its footer goes on line 65, below the body,
// rather than on line 59 where it would print over the body's text.
constexpr BatchPage kDataSheetPage{ui::Orientation::Portrait, kFirstLine + kHeaderLines, 64, 65};
constexpr BatchPage kEobPage{ui::Orientation::Landscape, kFirstLine, 46, 59};
constexpr int kContinuedColumn = 60;
constexpr int kEndColumn = 36;

const BatchPage& pageOf(RemittanceBatchKind kind) {
  return kind == RemittanceBatchKind::DataSheet ? kDataSheetPage : kEobPage;
}

}  // namespace

std::string_view remittanceBatchTitle(RemittanceBatchKind kind) {
  return kind == RemittanceBatchKind::DataSheet ? "Remittance Data Sheet" : "EOB";
}

std::size_t remittanceBatchCount(const x12::SegmentTable& table) {
  const std::size_t subscribers = x12::countSegments(table, "HL");
  return subscribers > 0 ? subscribers : transactions::remittanceCount(table);
}

int drawRemittanceBatch(ui::PageSink& sink, const x12::SegmentTable& table,
                        RemittanceBatchKind kind, std::string_view time, std::string_view date) {
  if (remittanceBatchCount(table) == 0) return 0;
  shell::Progress silent;
  const int pages = *drawRemittancePages(sink, table, kind, time, date, silent);
  sink.finish();
  return pages;
}

std::optional<int> drawRemittancePages(ui::PageSink& sink, const x12::SegmentTable& table,
                                       RemittanceBatchKind kind, std::string_view time,
                                       std::string_view date, shell::Progress& progress) {
  const std::size_t count = remittanceBatchCount(table);
  const BatchPage& page = pageOf(kind);
  const std::string title(remittanceBatchTitle(kind));
  const bool framed = kind == RemittanceBatchKind::DataSheet;
  // Both kinds count remittances through the whole table, as the listing numbers its lines, so
  // that a table holding several sets prints each of its remittances.
  transactions::RemittanceContext context(table, transactions::remittanceNumbering(table));

  int pages = 0;
  int pageNumber = 0;
  int line = 0;
  auto beginPage = [&] {
    sink.beginPage();
    ++pages;
    ++pageNumber;
    line = page.firstLine;
    if (!framed) return;
    for (const PlacedText& text : pageHeader(page.orientation, title, pageNumber, time, date)) {
      sink.drawText(text.line, text.column, text.text);
    }
  };

  for (std::size_t k = 1; k <= count; ++k) {
    if (progress.stopRequested(k - 1, count)) return std::nullopt;
    const int remittance = static_cast<int>(k);
    const std::vector<std::string> lines =
        kind == RemittanceBatchKind::DataSheet
            ? transactions::remittanceDetailLines(context, remittance,
                                                  transactions::RemittanceView::Summary)
            : transactions::remittanceEobLines(context, remittance);
    pageNumber = 0;
    beginPage();
    for (const std::string& text : lines) {
      sink.drawText(line, kBodyColumn, text);
      ++line;
      if (line > page.lastLine) {
        sink.drawText(page.footerLine, kContinuedColumn, "Continued.");
        sink.endPage();
        beginPage();
      }
    }
    sink.drawText(page.footerLine, kEndColumn, "End of " + title + ".");
    sink.endPage();
  }
  return pages;
}

int printRemittanceBatch(ui::Port& port, const x12::SegmentTable& table, RemittanceBatchKind kind,
                         const PrintClock& clock) {
  if (remittanceBatchCount(table) == 0) return 0;
  const std::string title(remittanceBatchTitle(kind));
  port.showTimedMessage(kPrintingMessageTitle, "Printing " + title + " ....",
                        std::chrono::seconds(2));
  const ui::Orientation orientation = pageOf(kind).orientation;
  auto sink =
      port.beginPrintJob("Preview " + title + ".", orientation, pageGeometry(orientation).grid);
  if (!sink) return 0;
  // One reading for the whole job, so every page shows the same print time.
  const std::string time = clock.timeText();
  const std::string date = clock.dateText();
  std::optional<int> pages;
  // Every remittance starts a page of its own.
  runPrintJob(port, *sink, title, remittanceBatchCount(table), [&](shell::Progress& progress) {
    pages = drawRemittancePages(*sink, table, kind, time, date, progress);
    return pages.has_value();
  });
  return pages.value_or(0);
}

}  // namespace vellumar::output
