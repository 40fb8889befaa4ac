/*
 * Converts line-and-column positions to device pixels and paints recorded pages with them.
 * PageRecording keeps text by grid cell, so nothing depends on resolution until a PagePainter
 * computes the geometry of its device. Pages go through paint() in order, then finish() gives the
 * result for the whole job.
 */
#include "ui/qt/page_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

// At 600 dpi with 60 lines per page, the page is 4800 by 6600 pixels and a line is 110 high. A
// count of zero or less leaves its size at 0.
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

PagePainter::PagePainter(QPagedPaintDevice& device, const PageGrid& grid)
    : m_device(device), m_painter(std::make_unique<QPainter>()) {
  m_ok = m_painter->begin(&device);
  if (!m_ok) return;
  m_geometry = PageGeometry::forResolution(device.logicalDpiX(), device.logicalDpiY(), grid);
  const QFont font =
      fixedPitchFont(m_geometry.fontPixelHeight, m_geometry.columnWidth, false, &device);
  m_painter->setFont(font);
  m_painter->setPen(Qt::black);
  // QPainter places text by its baseline, so paint() adds this ascent to bring the text's top to
  // the cell's top.
  m_ascent = QFontMetricsF(font, &device).ascent();
}

PagePainter::~PagePainter() {
  if (m_painter->isActive()) m_painter->end();
}

bool PagePainter::paint(const RecordedPage& page) {
  if (!m_ok) return false;
  // A failed page change clears m_ok, so later pages are refused and finish() returns false.
  if (!m_first && !m_device.newPage()) return m_ok = false;
  m_first = false;
  for (const RecordedText& text : page) {
    const QPointF cell = m_geometry.cellTopLeft(text.line, text.column);
    m_painter->drawText(QPointF(cell.x(), cell.y() + m_ascent), text.text);
  }
  return true;
}

bool PagePainter::finish() {
  if (!m_painter->isActive()) return false;
  // end() stands first so that it runs even when m_ok is already false.
  return m_painter->end() && m_ok;
}

bool paintPages(QPagedPaintDevice& device, const std::vector<RecordedPage>& pages,
                const PageGrid& grid) {
  PagePainter painter(device, grid);
  for (const RecordedPage& page : pages) {
    if (!painter.paint(page)) return false;
  }
  return painter.finish();
}

}  // namespace vellumar::ui::qt
