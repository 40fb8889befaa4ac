#pragma once
// Tells the port which window shows each X12 presenter: the segment viewer, the element list and
// element windows, and the interchange and set selections.

namespace vellumar::ui::qt {

class QtPort;

void registerX12Windows(QtPort& port);

}  // namespace vellumar::ui::qt
