#pragma once
// Cutting one interchange or one transaction set out of a segment table, and merging a file's
// sets into one table. The source table is never changed, but by the merge that says so.

#include <cstddef>
#include <optional>

#include "shell/progress.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// CTL39405A: the rows of the k-th interchange, from its ISA to the row before the next ISA (the
// last interchange ends with the table's second-last row).
SegmentTable cutInterchange(const SegmentTable& table, std::size_t k);
// The same with the meter kept up to date; nothing when the meter's Cancel was pressed.
std::optional<SegmentTable> cutInterchange(const SegmentTable& table, std::size_t k,
                                           shell::Progress& progress);
// The rows the k-th interchange's cut copies, known before cutting (0 when there is none).
std::size_t interchangeCutRows(const SegmentTable& table, std::size_t k);

// CTL39424A: the first ISA and GS, the k-th set (ST to the row before the next ST, or to the end),
// and for a set that is not the last the first GE and IEA after the next ST; the set's items are
// renumbered. Empty when there is no k-th set.
SegmentTable cutSet(const SegmentTable& table, std::size_t k);
// The same with the meter kept up to date; nothing when the meter's Cancel was pressed.
std::optional<SegmentTable> cutSet(const SegmentTable& table, std::size_t k,
                                   shell::Progress& progress);
// The same cut reading the table's texts without a share in them, for a cut that `table` outlives
// (each pass of a file of many sets): cuts made on many threads at once then do not contend.
SegmentTable cutSetBorrowingTexts(const SegmentTable& table, std::size_t k);
// The rows of the k-th set that its cut copies, known before cutting (0 when there is none).
std::size_t setCutRows(const SegmentTable& table, std::size_t k);

// CTL39400AH: every row up to the first SE, then only the rows of items, renumbered 1, 2, 3 … so
// that the sets read as one.
SegmentTable mergeSets(const SegmentTable& table);
// The same merge in the table's own storage, for a caller with no use for the sets as they were:
// no second row array. A large table is merged in `parts` parts at once; 0 leaves their number to
// its size and the machine's threads.
void mergeSetsInPlace(SegmentTable& table, unsigned parts = 0);
// The same with the meter kept up to date; false, the table as it was, when its Cancel was
// pressed.
bool mergeSetsInPlace(SegmentTable& table, shell::Progress& progress);

}  // namespace vellumar::x12
