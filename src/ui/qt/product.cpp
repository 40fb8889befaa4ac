/*
 * Turns a product code into title lines and joins those into one window title.
 */
#include "ui/qt/product.h"

namespace vellumar::ui::qt {

QStringList displayTitleLines(const QString& productCode) {
  if (productCode == kProductCode) {
    return {QStringLiteral("Vellumar"), QStringLiteral("Healthcare EDI"),
            QStringLiteral("X12 and HL7 Viewer")};
  }
  return {productCode};
}

QString windowTitleFor(const QString& productCode) {
  const QStringList lines = displayTitleLines(productCode);
  // An unknown code is its own title; the known one gives "Vellumar - Healthcare EDI X12 and HL7
  // Viewer".
  if (lines.size() < 2) return lines.join(QLatin1Char(' '));
  return lines.first() + QStringLiteral(" - ") + lines.mid(1).join(QLatin1Char(' '));
}

}  // namespace vellumar::ui::qt
