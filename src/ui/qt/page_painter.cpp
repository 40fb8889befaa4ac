#include "ui/qt/page_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

PageGeometry PageGeometry::forResolution(int dotsPerInchX, int dotsPerInchY, const PageGrid& grid) {
  PageGeometry geometry;
  geometry.pageWidth = dotsPerInchX * 8.0;
  geometry.pageHeight = dotsPerInchY * 11.0;
  if (grid.linesPerPage > 0) geometry.lineHeight = geometry.pageHeight / grid.linesPerPage;
  if (grid.columnsPerPage > 0) geometry.columnWidth = geometry.pageWidth / grid.columnsPerPage;
  if (grid.fontLines > 0) {
    geometry.fontPixelHeight = static_cast<int>(geometry.pageHeight / grid.fontLines);
  }
  return geometry;
}

void PageRecording::drawText(double line, int column, std::string_view text) {
  if (m_pages.empty()) m_pages.emplace_back();
  m_pages.back().push_back({line, column, toQString(text)});
}

bool paintPages(QPagedPaintDevice& device, const std::vector<RecordedPage>& pages,
                const PageGrid& grid) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const PageGeometry geometry =
      PageGeometry::forResolution(device.logicalDpiX(), device.logicalDpiY(), grid);
  const QFont font = fixedPitchFont(geometry.fontPixelHeight, geometry.columnWidth, false, &device);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double ascent = QFontMetricsF(font, &device).ascent();
  bool first = true;
  for (const RecordedPage& page : pages) {
    if (!first && !device.newPage()) return false;
    first = false;
    for (const RecordedText& text : page) {
      const QPointF cell = geometry.cellTopLeft(text.line, text.column);
      painter.drawText(QPointF(cell.x(), cell.y() + ascent), text.text);
    }
  }
  return painter.end();
}

}  // namespace vellumar::ui::qt
