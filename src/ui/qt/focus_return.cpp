/*
 * Chooses a window to activate when another one goes away. FocusReturn notes the active window and
 * its focused widget on construction and restores them on destruction; returnFocusTo() does the
 * window part alone.
 */
#include "ui/qt/focus_return.h"

#include <QApplication>
#include <QMainWindow>

namespace vellumar::ui::qt {

// The leaving window is ruled out at each step, since it may still be visible or modal at this
// point.
QWidget* windowToReturnTo(QWidget* preferred, const QWidget* leaving) {
  if (preferred != nullptr && preferred != leaving && preferred->isVisible()) return preferred;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != leaving && modal->isVisible()) return modal;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != leaving && window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

void returnFocusTo(QWidget* preferred, const QWidget* leaving) {
  QWidget* window = windowToReturnTo(preferred, leaving);
  if (window == nullptr) return;
  window->activateWindow();
  window->raise();
}

FocusReturn::FocusReturn(const QWidget& dialog) : m_dialog(dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == &dialog) {
    active = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  }
  m_window = active;
  QWidget* focus = QApplication::focusWidget();
  // A focus widget in some other window is not remembered.
  if (focus != nullptr && focus->window() == active) m_focus = focus;
}

FocusReturn::~FocusReturn() {
  QWidget* window = windowToReturnTo(m_window.data(), &m_dialog);
  if (window == nullptr) return;
  window->activateWindow();
  window->raise();
  // When a fallback window was chosen, the remembered widget belongs elsewhere and is left alone.
  // QPointer has become null if the widget was deleted.
  if (m_focus && m_focus->window() == window && m_focus->isVisible()) {
    m_focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace vellumar::ui::qt
