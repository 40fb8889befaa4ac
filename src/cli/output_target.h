#pragma once
// Where a command may write: never over a file it reads, and over an existing file only when the
// person said --yes.

#include <initializer_list>
#include <string>

namespace vellumar::cli {

// 0 when `output` may be written; otherwise prints why (naming both files, or the flag that
// allows the replacement) and returns the usage exit code.
int checkOutputTarget(const std::string& output, std::initializer_list<std::string> inputs,
                      bool replaceExisting);

}  // namespace vellumar::cli
