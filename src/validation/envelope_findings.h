#pragma once
// The envelope check's findings (trailers, counts, control numbers, HL numbering) and the fixed
// layout of the interchange header, as validation errors with the codes of an acknowledgement.

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Adds every envelope problem of `table` (the file's own table) to the set, group or interchange
// it belongs to in `report` (made by frameReport from the same table).
void addEnvelopeErrors(const x12::SegmentTable& table, ValidationReport& report);

}  // namespace vellumar::validation
