#pragma once
// Validation errors written into a segment table's error notes (columns 5 and 6) exactly as an
// acknowledgement's marks are, so that every view that shows a 997/999's marks shows them.

#include <cstddef>
#include <vector>

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Marks the errors of the chosen sets (indexes into report.sets) of `report`, made from `whole`,
// on `marked`: `whole` itself, or a table cut or merged from it (rows are matched by the segment
// they hold; rows it does not hold are left). Each segment in error gets the text of its
// IK304/AK304 code as its segment note and the text of its last IK403/AK403 code as its element
// note; codes without a text leave the note as it was. Returns the rows of `marked` that were
// marked, ascending.
std::vector<std::size_t> markErrors(const ValidationReport& report,
                                    const std::vector<std::size_t>& chosen,
                                    x12::SegmentTable& marked, const x12::SegmentTable& whole);

// The row of `marked` that holds row `row` of `whole`; 0 when it holds none.
std::size_t rowInTable(const x12::SegmentTable& marked, const x12::SegmentTable& whole,
                       std::size_t row);

}  // namespace vellumar::validation
