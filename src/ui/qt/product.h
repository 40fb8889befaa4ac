#pragma once
// Who the program says it is: product code, version texts and the display title that the window
// title, the information window and the closing screen show.

#include <QString>
#include <QStringList>

namespace vellumar::ui::qt {

inline const QString kProductCode = QStringLiteral("QXEV0417");
inline const QString kVersion = QStringLiteral(" 1.22C-01");
inline const QString kSubVersion = QStringLiteral(" 1.23B-22");

// The display title in up to three short lines.
QStringList displayTitleLines(const QString& productCode);
// QXTITLE: the main window's title for a product code.
QString windowTitleFor(const QString& productCode);

}  // namespace vellumar::ui::qt
