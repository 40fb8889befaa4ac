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

// The same for a `marked` table read apart from `whole` (another read of the same file):
// `rowOf[r - 1]` is the row of `marked` holding row r of `whole`, 0 for none (rowsByText).
std::vector<std::size_t> markErrors(const ValidationReport& report,
                                    const std::vector<std::size_t>& chosen,
                                    x12::SegmentTable& marked,
                                    const std::vector<std::size_t>& rowOf);

// For each row of `whole`, the row of `marked` holding the same text, with the rows of `marked`
// taken in order as those of a table cut or merged from it are (0 where it holds none).
std::vector<std::size_t> rowsByText(const x12::SegmentTable& marked,
                                    const x12::SegmentTable& whole);

}  // namespace vellumar::validation
