#pragma once
// The 835 parts of commands shared with the 837: one remittance field, and one remittance written
// as an 835 of its own; each runs on a table the load flow chose.

#include "cli/chosen_tables.h"
#include "cli/command_options.h"
#include "cli/output.h"

namespace vellumar::cli {

// `field` on an 835: a claim, service-line or transaction field of remittance --item.
int printRemittanceField(const CommandOptions& options, ChosenTable& chosen, Output& out);

// `extract` on an 835: remittance ITEM as an interchange of its own, never over the file read and
// over another file only with --yes.
int writeRemittanceExtract(const CommandOptions& options, ChosenTable& chosen);

}  // namespace vellumar::cli
