#pragma once
// Validation of a file's table: the envelopes and syntax of every set, the implementation guide's
// rules where the set's guide is known, and the balancing of 837 and 835 amounts.

#include <atomic>

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Every interchange, group and set of `table` (the file's own table, as built) with what is wrong
// in it; each set's errors in row order.
ValidationReport validateTable(const x12::SegmentTable& table, const CheckChoice& checks = {});

// Validation beside the person's thread: `cancel` (when given) is read before each set and before
// the envelopes, and once it is set nothing further is checked; `percent` (when given) gets the
// share of the sets checked.
struct ValidationControl {
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<int>* percent = nullptr;
};
ValidationReport validateTable(const x12::SegmentTable& table, const CheckChoice& checks,
                               const ValidationControl& control);

// Whether a set's group is answered by a 999 (version 5010 and later) rather than a 997.
bool answeredBy999(const ValidationReport& report, const SetResult& set);

}  // namespace vellumar::validation
