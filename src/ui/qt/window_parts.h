#pragma once
// Small pieces the list windows share: captioned buttons and labels in the standard dialog fonts,
// and a size that fits the screen the window opens on.

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vellumar::ui::qt {

// A button in dialog font 1, named after its caption so tests and windows can find it.
QPushButton* makeButton(const QString& caption, QWidget* parent);
// A plain-text label in dialog font 2.
QLabel* makeLabel(const QString& text, QWidget* parent);
// The heading over a list, in dialog font 1.
QLabel* makeListHeading(const QString& text, QWidget* parent);
// `wanted`, made smaller where the available screen area is smaller.
QSize fitToScreen(const QSize& wanted, const QWidget* window);
// How many buttons of the given width fit side by side on the screen the window opens on, with
// room for the window's margins; at least one.
int buttonsPerRow(int buttonWidth, const QWidget* window);
// A width at which a window's title bar shows the whole title beside the window manager's icon
// and buttons, never wider than the screen.
int widthForTitle(const QString& title, const QWidget* window);

}  // namespace vellumar::ui::qt
