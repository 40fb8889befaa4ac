#pragma once
// Gives the keyboard back to the window that had it when a dialog opened, once the dialog closes:
// without this a window manager may leave no window active (after a meter without a parent).

#include <QPointer>
#include <QWidget>

namespace vellumar::ui::qt {

// The window that should have the keyboard when a dialog or the meter goes: the one given while
// it is visible, else the innermost modal window left, else the program's main window.
QWidget* windowToReturnTo(QWidget* preferred, const QWidget* leaving);
// Makes that window active again.
void returnFocusTo(QWidget* preferred, const QWidget* leaving);

class FocusReturn final {
 public:
  // The window active now, or else the dialog's parent window, gets the keyboard back.
  explicit FocusReturn(const QWidget& dialog);
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  const QWidget& m_dialog;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_focus;
};

}  // namespace vellumar::ui::qt
