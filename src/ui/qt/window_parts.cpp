/*
 * Creates the buttons and labels of the list windows and works out a window size that suits the
 * screen. A widget made here belongs to the parent passed in, which deletes it.
 */
#include "ui/qt/window_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "ui/qt/dialog_fonts.h"

namespace vellumar::ui::qt {

QPushButton* makeButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(caption);
  button->setFont(dialogFont(DialogFont::Bold1));
  button->setMinimumWidth(124);
  return button;
}

QLabel* makeLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Without this Qt guesses the format, and text that looks like markup would be rendered as such.
  label->setTextFormat(Qt::PlainText);
  label->setFont(dialogFont(DialogFont::Label2));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel* makeListHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(dialogFont(DialogFont::Bold1));
  return label;
}

QSize fitToScreen(const QSize& wanted, const QWidget* window) {
  // A null window falls back to the primary screen.
  const QScreen* screen = window != nullptr && window->screen() != nullptr
                              ? window->screen()
                              : QGuiApplication::primaryScreen();
  if (screen == nullptr) return wanted;
  // Leave room for the window frame and a panel.
  const QSize available = screen->availableGeometry().size() - QSize(24, 64);
  // The minimum is applied last and wins: with 1000x700 available, 1200x600 becomes 1000x600,
  // while 200x100 grows to 320x200.
  return wanted.boundedTo(available).expandedTo(QSize(320, 200));
}

}  // namespace vellumar::ui::qt
