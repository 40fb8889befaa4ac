#include "ui/qt/pdf_page_sink.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "shell/trace.h"
#include "ui/qt/gui_application.h"
#include "ui/qt/page_painter.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

namespace {

// The 8-inch grid sits in the middle of the 8.5-inch letter page, as on a printer's printable area.
constexpr double kMarginInches = 0.25;
constexpr int kPdfResolution = 600;

class PdfPageSink final : public PageSink {
 public:
  PdfPageSink(QString path, Orientation orientation, const PageGrid& grid)
      : m_path(std::move(path)), m_orientation(orientation), m_grid(grid) {}

  void beginPage() override { m_recording.beginPage(); }
  void drawText(double line, int column, std::string_view text) override {
    m_recording.drawText(line, column, text);
  }
  void endPage() override {}

  void finish() override {
    if (m_finished) return;
    m_finished = true;
    QPdfWriter writer(m_path);
    writer.setCreator(QStringLiteral("Vellumar"));
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter),
        m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches), QPageLayout::Inch));
    if (!paintPages(writer, m_recording.pages(), m_grid)) {
      shell::trace("PDF <ERROR> cannot write " + pathFromQString(m_path));
    }
  }

 private:
  QString m_path;
  Orientation m_orientation;
  PageGrid m_grid;
  PageRecording m_recording;
  bool m_finished = false;
};

}  // namespace

std::unique_ptr<PageSink> makePdfPageSink(const std::string& path, Orientation orientation,
                                          const PageGrid& grid) {
  if (!ensureGuiApplication()) {
    shell::trace("PDF <ERROR> no graphical application for " + path);
    return nullptr;
  }
  const QString file = pathToQString(path);
  // Finding out now lets the caller report a bad path before any work is done.
  QFile probe(file);
  if (!probe.open(QIODevice::WriteOnly)) {
    shell::trace("PDF <ERROR> cannot create " + path);
    return nullptr;
  }
  probe.close();
  return std::make_unique<PdfPageSink>(file, orientation, grid);
}

}  // namespace vellumar::ui::qt
