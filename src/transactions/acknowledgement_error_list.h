#pragma once
// The error list of a 997/999 in plain language: one entry per segment in error with its error,
// and under it each element in error of that segment.

#include <cstddef>
#include <string>
#include <vector>

#include "transactions/acknowledgement_header.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

struct AcknowledgementErrorList {
  // What the dialog lists: the response lines, then the errors; a single empty line when the
  // acknowledgement names no error.
  std::vector<std::string> lines;
  // What the data sheet prints: the errors alone.
  std::vector<std::string> errorLines;
  // The number of segments in error (AK3/IK3 items).
  std::size_t errorCount = 0;
};

// The list of the acknowledgement in `table`, whose header has been read into `header`.
AcknowledgementErrorList buildErrorList(const x12::SegmentTable& table,
                                        const AcknowledgementHeader& header);

}  // namespace vellumar::transactions
