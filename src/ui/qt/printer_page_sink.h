#pragma once
// A print job on the default printer: pages are recorded on the listing grid and shown in a print
// preview when the job finishes, from which the person prints them.

#include <QPointer>
#include <QString>
#include <memory>

#include "ui/port.h"
#include "ui/qt/modal_runner.h"
#include "ui/qt/page_painter.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace vellumar::ui::qt {

class PrinterPageSink final : public PageSink {
 public:
  PrinterPageSink(const QString& title, Orientation orientation, const PageGrid& grid,
                  QWidget* parent, ModalRunner runner);
  ~PrinterPageSink() override;

  void beginPage() override { m_recording.beginPage(); }
  void drawText(double line, int column, std::string_view text) override {
    m_recording.drawText(line, column, text);
  }
  void endPage() override {}
  // Shows the preview and returns when it is closed.
  void finish() override;

  // The preview over the recorded pages, not yet shown.
  std::unique_ptr<QPrintPreviewDialog> makePreviewDialog();
  QPrinter& printer() { return *m_printer; }
  const std::vector<RecordedPage>& pages() const { return m_recording.pages(); }

 private:
  QString m_title;
  PageGrid m_grid;
  QPointer<QWidget> m_parent;
  ModalRunner m_runner;
  std::unique_ptr<QPrinter> m_printer;
  PageRecording m_recording;
  bool m_finished = false;
};

}  // namespace vellumar::ui::qt
