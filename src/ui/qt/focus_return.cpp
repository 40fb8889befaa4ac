#include "ui/qt/focus_return.h"

#include <QApplication>

namespace vellumar::ui::qt {

FocusReturn::FocusReturn(const QWidget& dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == &dialog) {
    active = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  }
  m_window = active;
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus->window() == active) m_focus = focus;
}

FocusReturn::~FocusReturn() {
  if (!m_window || !m_window->isVisible()) return;
  m_window->activateWindow();
  m_window->raise();
  if (m_focus && m_focus->isVisible()) m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace vellumar::ui::qt
