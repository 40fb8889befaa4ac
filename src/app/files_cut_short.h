#pragma once
// The files another program cut short while this one read them: what was shown or printed from
// them is not the whole file, whichever command or viewer read them.

#include <string>
#include <vector>

namespace vellumar::app {

// Every such file since the program started, each named once.
std::vector<std::string> filesCutShortWhileRead();

}  // namespace vellumar::app
