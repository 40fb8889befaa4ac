#pragma once
// Listings are printed on a grid of lines and columns over a page taken as 8 x 11 inches at the
// device's resolution; this records a job's pages and paints them on a printer or PDF writer.

#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

#include "ui/port.h"

class QPagedPaintDevice;
class QPainter;

namespace vellumar::ui::qt {

// Pixel sizes of one grid on a device of the given resolution.
struct PageGeometry {
  double pageWidth = 0;
  double pageHeight = 0;
  double lineHeight = 0;
  double columnWidth = 0;
  int fontPixelHeight = 0;

  static PageGeometry forResolution(int dotsPerInchX, int dotsPerInchY, const PageGrid& grid);
  // Top-left corner of the character cell at a grid line and column.
  QPointF cellTopLeft(double line, int column) const {
    return {column * columnWidth, line * lineHeight};
  }
};

struct RecordedText {
  double line;
  int column;
  QString text;
};
using RecordedPage = std::vector<RecordedText>;

// Collects what a PageSink is told, so the pages can be painted when (and as often as) the
// device asks: a print preview repaints on every zoom.
class PageRecording {
 public:
  void beginPage() { m_pages.emplace_back(); }
  void drawText(double line, int column, std::string_view text);
  const std::vector<RecordedPage>& pages() const { return m_pages; }

 private:
  std::vector<RecordedPage> m_pages;
};

// Paints pages on a device one after another, so that a long job never needs all its pages at
// once: a new device page starts before every page but the first.
class PagePainter {
 public:
  PagePainter(QPagedPaintDevice& device, const PageGrid& grid);
  ~PagePainter();
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // False once the device could not be painted on (for example an unwritable file).
  bool paint(const RecordedPage& page);
  // Ends the painting; false when any of it failed.
  bool finish();

 private:
  QPagedPaintDevice& m_device;
  std::unique_ptr<QPainter> m_painter;
  PageGeometry m_geometry;
  double m_ascent = 0;
  bool m_ok = false;
  bool m_first = true;
};

// Paints every page, starting a new device page between them; false when the device could not
// be painted on (for example an unwritable file).
bool paintPages(QPagedPaintDevice& device, const std::vector<RecordedPage>& pages,
                const PageGrid& grid);

}  // namespace vellumar::ui::qt
