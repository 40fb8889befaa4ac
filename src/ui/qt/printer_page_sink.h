#pragma once
// A print job on the default printer: pages are recorded on the listing grid and shown in a print
// preview when the job finishes, or, for a long job, sent to a chosen printer as they are drawn.

#include <QPointer>
#include <QString>
#include <memory>

#include "ui/port.h"
#include "ui/qt/modal_runner.h"
#include "ui/qt/page_painter.h"

class QPrintDialog;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace vellumar::ui::qt {

class PrinterPageSink final : public PageSink {
 public:
  PrinterPageSink(const QString& title, Orientation orientation, const PageGrid& grid,
                  QWidget* parent, ModalRunner runner);
  ~PrinterPageSink() override;

  void beginPage() override;
  void drawText(double line, int column, std::string_view text) override;
  void endPage() override;
  // Shows the preview and returns when it is closed; without a preview, ends the printing.
  void finish() override;
  // Without a preview: ends the printing and removes a PDF file that holds only part of the job.
  void abandon() override;
  bool previews() const override { return !m_painter; }
  // Asks for the printer (or a PDF file) in the print dialog; each page then goes there at
  // endPage() and is not kept.
  bool printWithoutPreview() override;

  // The preview over the recorded pages, not yet shown.
  std::unique_ptr<QPrintPreviewDialog> makePreviewDialog();
  // The print dialog printWithoutPreview() runs, not yet shown.
  std::unique_ptr<QPrintDialog> makePrintDialog();
  QPrinter& printer() { return *m_printer; }
  const std::vector<RecordedPage>& pages() const { return m_recording.pages(); }
  // Pages sent to the printer without a preview so far.
  int printedPages() const { return m_printedPages; }

 private:
  QString m_title;
  PageGrid m_grid;
  QPointer<QWidget> m_parent;
  ModalRunner m_runner;
  std::unique_ptr<QPrinter> m_printer;
  PageRecording m_recording;
  // Without a preview: the page being drawn, and the painter it goes to when complete.
  std::unique_ptr<PagePainter> m_painter;
  RecordedPage m_page;
  int m_printedPages = 0;
  bool m_finished = false;
};

}  // namespace vellumar::ui::qt
