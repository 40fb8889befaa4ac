#pragma once
// Marking a table from a 997/999 on the command line: why nothing was marked goes to stderr with
// its exit code, and the sets it answers that the file lacks are warning lines.

#include <string>

#include "app/acknowledged_claim_listing.h"

namespace vellumar::cli {

// Prints the marking's warnings, or its error; returns 0 when marked, else the exit code
// (3 unreadable, 1 refused or not marked).
int reportMarking(const app::AcknowledgementMarking& marking);

// Marks `table`, which is `whole` or a table cut or merged from it, and reports it as above.
int markWithAcknowledgement(const std::string& acknowledgementPath, x12::SegmentTable& table,
                            const x12::SegmentTable& whole);

}  // namespace vellumar::cli
