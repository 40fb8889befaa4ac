#pragma once
// Checks the envelopes of a segment table (ISA/IEA, GS/GE, ST/SE pairs, their counts and control
// numbers) and the HL numbering within each set, reporting every problem with its row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::x12 {

enum class EnvelopeProblemKind {
  MissingTrailer,  // an ISA, GS or ST whose IEA, GE or SE never comes (a truncated file)
  StrayTrailer,    // an IEA, GE or SE without its header, or a header outside its envelope
  Count,           // SE01, GE01 or IEA01 differs from what the envelope holds
  ControlNumber,   // IEA02, GE02 or SE02 differs from ISA13, GS06 or ST02
  DuplicateControlNumber,
  HlNumbering,  // HL01 does not rise by one within the set
  HlParent,     // HL02 names no earlier HL of the set
};

struct EnvelopeProblem {
  std::size_t row = 0;  // the segment the problem is seen on
  EnvelopeProblemKind kind = EnvelopeProblemKind::MissingTrailer;
  std::string message;  // one line

  friend bool operator==(const EnvelopeProblem&, const EnvelopeProblem&) = default;
};

// Every problem of a table read from a file, in row order of discovery. A table cut or merged
// from a file no longer holds whole envelopes: check the file's own table.
std::vector<EnvelopeProblem> checkEnvelopes(const SegmentTable& table);

// Only the missing trailers, one line each ("row 3: ..."), for every load to print.
std::vector<std::string> missingTrailerWarnings(const SegmentTable& table);

// Control numbers compared as the same: equal once blanks are trimmed, and for digits also
// equal once leading zeros are dropped ("0056" answers "56"). Empty never matches.
bool sameControlNumber(std::string_view first, std::string_view second);

}  // namespace vellumar::x12
