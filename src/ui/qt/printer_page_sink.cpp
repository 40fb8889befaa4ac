/*
 * Records listing pages and shows them in a print preview. The constructor fixes the printer's
 * document name, letter size and orientation; the drawing calls inline in the header go to the
 * recording, and finish() opens a preview that repaints from that recording each time Qt asks for
 * pages.
 */
#include "ui/qt/printer_page_sink.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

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

void PrinterPageSink::finish() {
  if (m_finished) return;
  // Set before the dialog runs, so a call arriving while the preview is open cannot start a second
  // one.
  m_finished = true;
  auto preview = makePreviewDialog();
  m_runner(*preview);
}

}  // namespace vellumar::ui::qt
