/*
 * Builds the list windows' widgets with their shared fonts and works out sizes from the screen.
 * The two width helpers at the end rely on fitToScreen(), so its allowance for frame and panel and
 * its lower bound apply to them too.
 */
#include "ui/qt/window_parts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
  const QScreen* screen = window != nullptr && window->screen() != nullptr
                              ? window->screen()
                              : QGuiApplication::primaryScreen();
  // With no screen to measure, the wanted size is returned without any bound.
  if (screen == nullptr) return wanted;
  // Leave room for the window frame and a panel.
  const QSize available = screen->availableGeometry().size() - QSize(24, 64);
  // The minimum is applied last, so it wins over a small screen as well as a small wish.
  return wanted.boundedTo(available).expandedTo(QSize(320, 200));
}

}  // namespace vellumar::ui::qt

namespace vellumar::ui::qt {

int buttonsPerRow(int buttonWidth, const QWidget* window) {
  constexpr int kMarginsAndSpacing = 40;
  constexpr int kSpacing = 8;
  // The huge width makes fitToScreen() return all the width there is.
  const int available = fitToScreen(QSize(1 << 20, 0), window).width() - kMarginsAndSpacing;
  // A row of n buttons has n - 1 gaps, hence the added spacing: 1856 available and buttons of 124
  // give 1864 / 132, so 14.
  return std::max(1, (available + kSpacing) / (buttonWidth + kSpacing));
}

int widthForTitle(const QString& title, const QWidget* window) {
  // Title bars are drawn in about the application's font; the icon and three buttons beside it.
  constexpr int kTitleBarExtras = 120;
  const int wanted = QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarExtras;
  return fitToScreen(QSize(wanted, 0), window).width();
}

}  // namespace vellumar::ui::qt
