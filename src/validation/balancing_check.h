#pragma once
// Balancing of the amounts a guide requires to add up: an 837 claim's charge against its service
// lines; an 835 line's, claim's and payment's amounts against their adjustments.

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Adds the balancing errors of `set` (an 837 or 835; other sets have none). Amounts that are no
// numbers are left to the data type checks. `implementationCodes`: the set is answered by a 999,
// which has a code for an amount that does not balance; a 997 only marks the segment.
void addBalancingErrors(const x12::SegmentTable& table, SetResult& set, bool implementationCodes);

}  // namespace vellumar::validation
