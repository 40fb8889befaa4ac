#include "ui/qt/pdf_page_sink.h"

#include <QIODevice>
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

// Qt's PDF writer streams into this device; the bytes collect in the temporary file of the writer.
class SafeFileDevice final : public QIODevice {
 public:
  explicit SafeFileDevice(shell::AtomicFileWriter& file) : m_file(file) {
    QIODevice::open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return m_file.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  shell::AtomicFileWriter& m_file;
};

// Pages are painted into the writer as each one ends, so a batch of any length holds one page.
class PdfPageSink final : public PageSink {
 public:
  PdfPageSink(std::unique_ptr<shell::AtomicFileWriter> file, Orientation orientation,
              const PageGrid& grid, PdfFailure failed)
      : m_file(std::move(file)),
        m_orientation(orientation),
        m_grid(grid),
        m_failed(std::move(failed)) {}

  void beginPage() override {
    endPage();
    m_pageOpen = true;
  }
  void drawText(double line, int column, std::string_view text) override {
    if (!m_pageOpen) beginPage();
    m_page.push_back({line, column, toQString(text)});
  }
  void endPage() override {
    if (!m_pageOpen) return;
    m_pageOpen = false;
    if (start()) m_painter->paint(m_page);
    m_page.clear();
  }

  // A stopped job leaves no document: the temporary file goes, and any file already at the
  // destination stays as it was.
  void abandon() override {
    if (m_finished) return;
    m_finished = true;
    m_pageOpen = false;
    m_page.clear();
    m_painter.reset();
    m_writer.reset();
    m_device.reset();
    m_file.reset();
  }

  void finish() override {
    if (m_finished) return;
    endPage();
    m_finished = true;
    // A job without pages still makes a document of one empty page.
    const bool painted = start() && m_painter->finish();
    m_painter.reset();
    m_writer.reset();
    m_device.reset();
    // Only a whole document replaces the destination.
    if (painted && !m_file->failed() && m_file->commit()) return;
    const std::string error =
        m_file->failed() ? m_file->error() : m_file->destination() + ": the PDF could not be drawn";
    shell::trace("PDF <ERROR> " + error);
    if (m_failed) m_failed(error);
  }

 private:
  // The writer and its painter, made with the first page.
  bool start() {
    if (m_painter) return true;
    if (!m_file) return false;  // abandoned: nothing more is drawn
    m_device = std::make_unique<SafeFileDevice>(*m_file);
    m_writer = std::make_unique<QPdfWriter>(m_device.get());
    m_writer->setCreator(QStringLiteral("Vellumar"));
    m_writer->setResolution(kPdfResolution);
    m_writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter),
        m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches), QPageLayout::Inch));
    m_painter = std::make_unique<PagePainter>(*m_writer, m_grid);
    return true;
  }

  std::unique_ptr<shell::AtomicFileWriter> m_file;
  Orientation m_orientation;
  PageGrid m_grid;
  PdfFailure m_failed;
  std::unique_ptr<SafeFileDevice> m_device;
  std::unique_ptr<QPdfWriter> m_writer;
  std::unique_ptr<PagePainter> m_painter;
  RecordedPage m_page;
  bool m_pageOpen = false;
  bool m_finished = false;
};

}  // namespace

std::unique_ptr<PageSink> makePdfPageSink(const std::string& path, Orientation orientation,
                                          const PageGrid& grid, shell::ReplaceExisting replace,
                                          PdfFailure failed) {
  if (!ensureGuiApplication()) {
    shell::trace("PDF <ERROR> no graphical application for " + path);
    if (failed) failed(path + ": no PDF can be drawn without a graphical application");
    return nullptr;
  }
  // Creating the temporary file now lets the caller report a bad path before any work is done,
  // and leaves an existing file as it is until the new one is complete.
  auto file = std::make_unique<shell::AtomicFileWriter>(path, replace);
  if (file->failed()) {
    shell::trace("PDF <ERROR> cannot create " + path);
    if (failed) failed(file->error());
    return nullptr;
  }
  return std::make_unique<PdfPageSink>(std::move(file), orientation, grid, std::move(failed));
}

}  // namespace vellumar::ui::qt
