#pragma once
// The utilities' input check on the command line: the file must open for reading, or the
// command ends with one line naming it and the system's reason.

#include <string>

namespace vellumar::cli {

// True when `path` is a regular file that opens for reading; else prints the error.
bool checkReadableFile(const std::string& path);

}  // namespace vellumar::cli
