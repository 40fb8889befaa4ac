#include "ui/qt/dialog_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace vellumar::ui::qt {

namespace {

struct FontSize {
  double characterWidth;
  int characterHeight;
  bool bold;
};

// Sizes come from the 640 x 480 reference screen: widths 480 / 50, 55, 75, heights 640 / 40,
// 45, 50.
constexpr FontSize kDialogFonts[] = {
    {9.0, 16, true}, {9.6, 16, false}, {8.0, 14, true}, {6.0, 12, false}, {8.0, 14, false},
};

}  // namespace

QFont fixedPitchFont(int pixelHeight, double characterWidth, bool bold,
                     const QPaintDevice* device) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setBold(bold);
  auto advance = [&font, device] {
    const QFontMetricsF metrics =
        device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return metrics.horizontalAdvance(QLatin1Char('M'));
  };
  const double natural = advance();
  if (natural <= 0.0 || characterWidth <= 0.0) return font;
  font.setStretch(
      std::clamp(static_cast<int>(std::lround(100.0 * characterWidth / natural)), 1, 4000));
  // Stretch is a whole percentage and not every engine honours it: spacing makes up the rest so
  // column n always starts at n character widths.
  const double stretched = advance();
  if (std::abs(stretched - characterWidth) > 0.01) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, characterWidth - stretched);
  }
  return font;
}

QFont dialogFont(DialogFont font) {
  const FontSize& size = kDialogFonts[static_cast<int>(font) - 1];
  return fixedPitchFont(size.characterHeight, size.characterWidth, size.bold);
}

}  // namespace vellumar::ui::qt
