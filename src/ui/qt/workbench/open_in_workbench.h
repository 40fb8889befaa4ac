#pragma once
// The one action every program window showing a file gets: open that file in the workbench. A
// button beside the window's own buttons and a key, added without changing the window's class.

#include <QString>
#include <functional>

class QDialog;
class QKeySequence;
class QPushButton;

namespace vellumar::ui::qt {

inline const QString kOpenInWorkbenchCaption = QStringLiteral("Open in Workbench");

// The key of "Open in Workbench" wherever it is offered.
QKeySequence openInWorkbenchKeys();

// Adds the button (named kOpenInWorkbenchCaption) after the last of the window's first row of
// buttons, and its key; both run `open`.
QPushButton* offerOpenInWorkbench(QDialog& window, std::function<void()> open);

}  // namespace vellumar::ui::qt
