#pragma once
// The windows that are not a list of lines; every lines presenter opens the one lines window.

namespace vellumar::ui::qt {

class QtPort;

void registerSpecialWindows(QtPort& port);

}  // namespace vellumar::ui::qt
