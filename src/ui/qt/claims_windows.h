#pragma once
// Tells the port which window shows each 837 presenter: the claims listing and the claim detail.

namespace vellumar::ui::qt {

class QtPort;

void registerClaimsWindows(QtPort& port);

}  // namespace vellumar::ui::qt
