/*
 * Writes a PDF through one QPdfWriter and one QPainter, placing text by points measured from the
 * bottom-left corner. newPage() sets the layout and font size that the following textAt() calls
 * use, and the first page starts the painter. The first failure is latched in m_failed: later
 * pages and text are ignored and close() returns false.
 */
#include "ui/qt/pdf_document.h"

#include <QFileInfo>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "shell/trace.h"
#include "ui/qt/gui_application.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

namespace {

constexpr int kResolution = 1200;
constexpr double kPointsPerInch = 72.0;

// Case and surrounding blanks don't matter; a name other than LEGAL or A4 gives Letter.
QPageSize pageSizeFor(std::string_view paper) {
  const QString name = toQString(paper).trimmed().toUpper();
  if (name == QLatin1String("LEGAL")) return QPageSize(QPageSize::Legal);
  if (name == QLatin1String("A4")) return QPageSize(QPageSize::A4);
  return QPageSize(QPageSize::Letter);
}

// PDFOPEN .. PDFCLOSE: one writer per document, pages begun on demand.
class QtPdfDocument final : public PdfDocument {
 public:
  explicit QtPdfDocument(const QString& path) : m_path(path), m_writer(path) {
    m_writer.setCreator(QStringLiteral("Vellumar"));
    m_writer.setResolution(kResolution);
  }

  // PDFNEWPAGE
  void newPage(std::string_view paper, char orientation, int fontSize) override {
    if (m_failed) return;
    const QPageLayout layout(
        pageSizeFor(paper),
        (orientation == 'L' || orientation == 'l') ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // The layout must be set before begin() or newPage(), because it takes effect on the page
    // started next.
    m_writer.setPageLayout(layout);
    if (!m_painter.isActive()) {
      if (!m_painter.begin(&m_writer)) {
        fail();
        return;
      }
    } else if (!m_writer.newPage()) {
      fail();
      return;
    }
    m_fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
  }

  // PDFATSAY: y counts up from the bottom edge; the text's baseline sits there.
  void textAt(double y, double x, std::string_view text, std::string_view style) override {
    if (m_failed) return;
    // Text without a page opens a portrait Letter page; that can fail, hence the second check of
    // m_failed.
    if (!m_painter.isActive()) newPage("LETTER", 'P', kDefaultFontSize);
    if (m_failed) return;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(m_fontSize);
    const QString styles = toQString(style).toUpper();
    font.setBold(styles.contains(QLatin1Char('B')));
    font.setItalic(styles.contains(QLatin1Char('I')));
    font.setUnderline(styles.contains(QLatin1Char('U')));
    m_painter.setFont(font);
    const double scale = kResolution / kPointsPerInch;
    // Qt counts y downwards, so y is subtracted from the page height. On portrait Letter, 792
    // points high, y = 720 gives (792 - 720) * 1200 / 72 = 1200 dots, one inch below the top edge.
    const double pageHeight = m_writer.pageLayout().fullRect(QPageLayout::Point).height();
    m_painter.drawText(QPointF(x * scale, (pageHeight - y) * scale), toQString(text));
  }

  // PDFCLOSE
  bool close() override {
    if (m_failed) return false;
    // A document that got no pages is closed with one empty page.
    if (!m_painter.isActive()) newPage("LETTER", 'P', kDefaultFontSize);
    if (m_failed || !m_painter.end()) return fail();
    return QFileInfo(m_path).size() > 0;
  }

 private:
  static constexpr int kDefaultFontSize = 10;

  // Traces only the first failure and returns false, so that close() can pass the result straight
  // on.
  bool fail() {
    if (!m_failed) shell::trace("PDF <ERROR> cannot write " + pathFromQString(m_path));
    m_failed = true;
    if (m_painter.isActive()) m_painter.end();
    return false;
  }

  QString m_path;
  QPdfWriter m_writer;
  // Declared after m_writer so that it is destroyed first, while the device it paints on still
  // exists.
  QPainter m_painter;
  int m_fontSize = kDefaultFontSize;
  bool m_failed = false;
};

}  // namespace

std::unique_ptr<PdfDocument> makePdfDocument(const std::string& path) {
  if (!ensureGuiApplication()) {
    shell::trace("PDF <ERROR> no graphical application for " + path);
    return nullptr;
  }
  return std::make_unique<QtPdfDocument>(pathToQString(path));
}

}  // namespace vellumar::ui::qt
