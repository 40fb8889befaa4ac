#include "ui/qt/printer_page_sink.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "shell/trace.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

PrinterPageSink::PrinterPageSink(const QString& title, Orientation orientation,
                                 const PageGrid& grid, QWidget* parent, ModalRunner runner)
    : m_title(title),
      m_grid(grid),
      m_parent(parent),
      m_runner(std::move(runner)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  m_printer->setDocName(title);
  m_printer->setPageSize(QPageSize(QPageSize::Letter));
  m_printer->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
}

PrinterPageSink::~PrinterPageSink() = default;

void PrinterPageSink::beginPage() {
  if (m_painter) {
    m_page.clear();
  } else {
    m_recording.beginPage();
  }
}

void PrinterPageSink::drawText(double line, int column, std::string_view text) {
  if (m_painter) {
    m_page.push_back({line, column, toQString(text)});
  } else {
    m_recording.drawText(line, column, text);
  }
}

void PrinterPageSink::endPage() {
  if (!m_painter) return;
  // A page that could not be painted is not retried; finish() says that the printing failed.
  if (m_painter->paint(m_page)) ++m_printedPages;
  m_page.clear();
}

std::unique_ptr<QPrintPreviewDialog> PrinterPageSink::makePreviewDialog() {
  auto preview = std::make_unique<QPrintPreviewDialog>(m_printer.get(), m_parent.data());
  preview->setWindowTitle(m_title);
  preview->resize(900, 680);
  // The lambda reads m_recording and m_grid through this at every repaint, so the sink must
  // outlive the dialog.
  QObject::connect(
      preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(),
      [this](QPrinter* printer) { paintPages(*printer, m_recording.pages(), m_grid); });
  return preview;
}

std::unique_ptr<QPrintDialog> PrinterPageSink::makePrintDialog() {
  auto dialog = std::make_unique<QPrintDialog>(m_printer.get(), m_parent.data());
  // The job's title names its preview ("Preview EOB."); this dialog prints without one.
  QString name = m_title;
  if (name.startsWith(QStringLiteral("Preview "))) name.remove(0, 8);
  if (name.endsWith(QLatin1Char('.'))) name.chop(1);
  dialog->setWindowTitle(QStringLiteral("Print ") + name);
  // The pages are not known in advance, so there is no range to choose from.
  dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog;
}

bool PrinterPageSink::printWithoutPreview() {
  if (m_painter) return true;
  auto dialog = makePrintDialog();
  if (m_runner(*dialog) != QDialog::Accepted) return false;
  m_painter = std::make_unique<PagePainter>(*m_printer, m_grid);
  return true;
}

void PrinterPageSink::finish() {
  if (m_finished) return;
  m_finished = true;
  if (m_painter) {
    if (!m_painter->finish()) {
      const QString where = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                  : m_printer->outputFileName();
      shell::trace("the print job could not be completed on " + toStdString(where));
      QMessageBox box(QMessageBox::Warning, m_title,
                      QStringLiteral("The pages could not be printed on %1.").arg(where),
                      QMessageBox::Ok, m_parent.data());
      m_runner(box);
    }
    m_painter.reset();
    return;
  }
  auto preview = makePreviewDialog();
  m_runner(*preview);
}

void PrinterPageSink::abandon() {
  if (m_finished || !m_painter) return;
  m_finished = true;
  m_printer->abort();
  m_painter.reset();
  // A PDF of part of the job would pass for the whole of it.
  // Only a regular file goes, through a link the file it names: a device stays what it is.
  const QString file = m_printer->outputFileName();
  if (m_printer->outputFormat() != QPrinter::PdfFormat || file.isEmpty()) return;
  const QFileInfo written(file);
  if (written.isFile()) QFile::remove(written.isSymLink() ? written.canonicalFilePath() : file);
}

}  // namespace vellumar::ui::qt
