#pragma once
// The envelope check of a file's table as `check` reports it: every problem's row, the short
// name of its kind and its words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

struct EnvelopeFinding {
  x12::RowNumber row;
  std::string_view kind;  // "missingTrailer", "count", "hlParent" …
  std::string message;
};

// The problems of the table's envelopes (trailers, counts, control numbers, HL numbering), by row.
std::vector<EnvelopeFinding> envelopeFindings(const x12::SegmentTable& table);

}  // namespace vellumar::app
