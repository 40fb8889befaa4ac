#pragma once
// `vellumar deidentify FILE.hl7`: the masked copy of an HL7 file, and on stdout what was masked.

#include <string>

#include "cli/command_options.h"
#include "cli/services.h"

namespace vellumar::cli {

int runHl7Deidentify(const CommandOptions& options, const Services& services,
                     const std::string& output);

}  // namespace vellumar::cli
