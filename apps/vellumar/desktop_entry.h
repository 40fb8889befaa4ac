#pragma once
// Starting the desktop from the program's entry.

#include <string>

namespace vellumar {

// Runs the main window until it closes; `file` (may be empty) is opened through the load flow.
int runDesktop(int argc, char** argv, const std::string& file);

}  // namespace vellumar
