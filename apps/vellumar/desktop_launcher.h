#pragma once
// Handing a window request over to the desktop program installed with this one.

namespace vellumar {

// Replaces this process with the desktop program, giving it the same arguments; returns (with
// the error said) only when there is no display or no desktop program to start.
int startDesktop(int argc, char** argv);

}  // namespace vellumar
