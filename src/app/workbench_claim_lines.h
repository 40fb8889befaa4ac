#pragma once
// The segments of one claim, to be copied from the workbench: an 837's claim (its CLM and the
// rest of its 2300 loop with the 2400 service lines under it) or an 835's claim payment (its CLP
// with its service payments), found around any of their rows.

#include <cstddef>
#include <optional>
#include <string>

#include "x12/segment_table.h"

namespace vellumar::app {

struct RowRange {
  std::size_t first = 0;  // from 1
  std::size_t last = 0;
};

// The claim holding `row`; nullopt for a row outside every claim.
std::optional<RowRange> claimRowsAt(const x12::SegmentTable& table, std::size_t row);

// The rows' segments as the file holds them, each with its terminator, one a line.
std::string segmentsText(const x12::SegmentTable& table, const RowRange& rows);

}  // namespace vellumar::app
