#pragma once
// Whether a file starts as an X12 file, in the words a message gives after the file's name: one
// wording for every command and flow that refuses a file by its start.

#include <string>

#include "shell/regular_file.h"
#include "x12/interchange_header.h"

namespace vellumar::app {

// "" when the header was found, else what is wrong with the file's start.
std::string headerProblem(const x12::FileHeader& header);

// The same for the file at `path`, or for a file the caller opened.
std::string x12StartProblem(const std::string& path);
std::string x12StartProblem(const shell::ReadOnlyFile& file);

}  // namespace vellumar::app
