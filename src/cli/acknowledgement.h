#pragma once
// Marking a table from a 997/999 on the command line: a file that cannot be read, is not an
// acknowledgement or answers another batch is an error, never a silent "No Errors Noted".

#include <string>

#include "x12/segment_table.h"

namespace vellumar::cli {

// Marks `table`, which is `whole` or a table cut or merged from it; returns 0, or the exit code
// after printing why nothing was marked (3 unreadable, 1 not an acknowledgement or another
// batch). Sets it answers that the file lacks are a warning line.
int markWithAcknowledgement(const std::string& acknowledgementPath, x12::SegmentTable& table,
                            const x12::SegmentTable& whole, std::string* summary = nullptr);

}  // namespace vellumar::cli
