#pragma once
// The five standard fixed-pitch dialog fonts every window uses: lists and buttons take font 1
// (bold), labels font 2.

#include <QFont>

class QPaintDevice;

namespace vellumar::ui::qt {

enum class DialogFont { Bold1 = 1, Label2 = 2, Bold3 = 3, Small4 = 4, Plain5 = 5 };

// "Courier New" (or the fixed-pitch face fontconfig puts in its place) at the font's character
// height in pixels, stretched so one character is as wide as the font's character width.
QFont dialogFont(DialogFont font);

// A "Courier New" face of the given pixel height whose characters advance by exactly
// characterWidth pixels on the given device (nullptr: the screen), so texts keep their columns.
QFont fixedPitchFont(int pixelHeight, double characterWidth, bool bold,
                     const QPaintDevice* device = nullptr);

}  // namespace vellumar::ui::qt
