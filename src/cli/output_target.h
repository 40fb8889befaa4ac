#pragma once
// Where a command may write: never over a file it reads, and over an existing file only when the
// person said --yes.

#include <initializer_list>
#include <string>

#include "cli/command_options.h"

namespace vellumar::cli {

// 0 when `output` may be written; otherwise prints why (naming both files, or the flag that
// allows the replacement) and returns the usage exit code.
int checkOutputTarget(const std::string& output, std::initializer_list<std::string> inputs,
                      bool replaceExisting);

// 0 when no file the command writes (-o, --print-to) is one it reads (the input, --ack, --map,
// the settings file of the current folder), through links and other names too; otherwise prints
// why and returns the usage exit code. Whether an existing file may be replaced is the command's.
int checkOutputsAgainstInputs(const CommandOptions& options);

}  // namespace vellumar::cli
