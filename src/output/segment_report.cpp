#include "output/segment_report.h"

#include "output/report_document.h"
#include "x12/segment_view.h"

namespace vellumar::output {
namespace {

constexpr int kPdfLineStep = 12;
constexpr int kPdfPageTop = 750;
constexpr int kPdfPageBottom = 40;
constexpr int kPdfColumn = 20;

void writePdfLines(const x12::SegmentTable& table, std::size_t lastRow, ui::PdfDocument& pdf) {
  // Starting below the bottom margin makes the first line open the first page.
  int y = 0;
  for (std::size_t row = 1; row <= lastRow; ++row) {
    y -= kPdfLineStep;
    if (y < kPdfPageBottom) {
      pdf.newPage("LETTER", 'P', 6);
      y = kPdfPageTop;
    }
    pdf.textAt(y, kPdfColumn, x12::displayLine(table, row, 2), "B");
  }
}

}  // namespace

bool isSegmentOutputMode(int mode) {
  return (mode >= 100 && mode <= 103) || mode == 109;
}

std::string segmentViewerOutput(const x12::SegmentTable& table, int mode, int batchMode,
                                ui::PdfDocument* pdf) {
  if (batchMode == 1 || !isSegmentOutputMode(mode)) return {};
  // The table's last row (the IEA trailer) is left out.
  const std::size_t lastRow = table.rowCount() == 0 ? 0 : table.rowCount() - 1;
  if (mode == static_cast<int>(SegmentOutputMode::None)) return {};
  if (mode == static_cast<int>(SegmentOutputMode::Pdf)) {
    if (pdf != nullptr) writePdfLines(table, lastRow, *pdf);
    return {};
  }
  std::string_view ending = mode == static_cast<int>(SegmentOutputMode::Text)   ? "\r\n"
                            : mode == static_cast<int>(SegmentOutputMode::Html) ? "<BR>"
                                                                                : "\\par \r\n";
  std::string text;
  for (std::size_t row = 1; row <= lastRow; ++row) {
    // Segment text is data: a "<" or a brace in it must show as written, not act as markup.
    const std::string line = x12::displayLine(table, row, 2);
    if (mode == static_cast<int>(SegmentOutputMode::Html)) {
      text += htmlEscaped(line);
    } else if (mode == static_cast<int>(SegmentOutputMode::Rtf)) {
      text += rtfEscaped(line);
    } else {
      text += line;
    }
    text += ending;
  }
  return text;
}

}  // namespace vellumar::output
