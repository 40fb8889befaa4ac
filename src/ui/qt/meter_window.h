#pragma once
// The progress meter window (CTL394MTRA/B/C/D): the one window that stays open while long work
// runs on the user-interface thread, kept painted and cancellable from inside the work's loop.

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include "ui/port.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vellumar::ui::qt {

class MeterWindow final : public QDialog, public ProgressMeter {
  Q_OBJECT

 public:
  explicit MeterWindow(QWidget* parent = nullptr);

  // CTL394MTRA: the title line inside, the caption on the title bar.
  void open(std::string_view title, std::string_view caption) override;
  // CTL394MTRC
  void setPercent(int percent) override;
  // CTL394MTRD
  void setMessage(std::string_view text) override;
  // CTL394MTRB
  void close() override;
  // Also lets the Cancel button be heard when the work's percentage changes seldom.
  bool cancelRequested() const override;

  QProgressBar* bar() const { return m_bar; }
  QLabel* titleLine() const { return m_title; }
  QLabel* messageLine() const { return m_message; }
  QPushButton* cancelButton() const { return m_cancel; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void requestCancel();
  // The caller's loop never returns to the event loop, so the window is painted (and the Cancel
  // button heard) here.
  void keepPainted();

  QProgressBar* m_bar;
  QLabel* m_title;
  QLabel* m_message;
  QPushButton* m_cancel;
  bool m_cancelRequested = false;
  mutable QElapsedTimer m_sinceEvents;  // since the events were last handled
  // The window that was active when the meter opened, active again when it closes.
  QPointer<QWidget> m_returnTo;
};

}  // namespace vellumar::ui::qt
