#pragma once
// The command line over the core: parses the arguments and runs one subcommand.

#include "cli/services.h"

namespace vellumar::cli {

// Exit codes: 0 success, 1 run-time failure, 2 bad usage, 3 not an X12/HL7 file.
int run(int argc, char** argv, const Services& services = {});

// Whether the arguments ask for the desktop: none at all, or one that names a file rather than a
// subcommand or an option, or "--workbench" with the files to open there.
bool asksForDesktop(int argc, char** argv);

}  // namespace vellumar::cli
