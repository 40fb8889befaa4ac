#pragma once
// The search rules every claim field recipe is made of: walks over segment-table rows that find an
// anchor segment, then a target after it, and return one element (or component) of a row's text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "x12/row_range.h"
#include "x12/segment_table.h"

namespace vellumar::claims837 {

using x12::RowRange;

// The leading numeric part of a text (blanks, a sign, digits, a decimal point); 0 when none.
double numericValue(std::string_view text);

// Field p of a row's text split at the element separator; p = 1 is the segment ID, p <= 0 is "".
std::string_view valueAt(const x12::SegmentTable& table, std::size_t row, int p);

// Component c (1-based) of a value split at the sub-element separator.
std::string_view componentOf(std::string_view value, int c, char subElementSeparator);

// True when the row is not the table's last and carries claim group `group` (item number in set).
bool carriesGroup(const x12::SegmentTable& table, std::size_t row, std::uint32_t group);

// The rows from `startRow` on that carry claim group `group`, up to the first that does not.
RowRange groupRowsFrom(const x12::SegmentTable& table, std::size_t startRow, std::uint32_t group);

// The first row from `row` on that does not carry the group's number when `row` does: one look
// per run of rows that share their item numbers, not one per row. `row` itself when it does not.
std::size_t endOfGroupFrom(const x12::SegmentTable& table, std::size_t row, std::uint32_t group);

// The group-bounded rules below come twice: given a start row and the claim group number, the walk
// tests each row's group; given the rows [start, group end) when the caller knows where the group
// ends, it does not.

// The rows whose billing-provider count equals that of `row`, extended back to the run's first row
// (the billing-provider HL). Never includes the table's last row.
RowRange billingProviderRun(const x12::SegmentTable& table, std::size_t row);

// CTL39406C, the anchored search: from the k-th row with ID A, the first row with ID A and
// qualifier qa; with T empty its value at p, else the value at p of the first T*qt after it (an A
// ends the walk when qa is set). Bounded by the claim group.
std::string_view anchoredSearch(const x12::SegmentTable& table, std::size_t startRow,
                                std::uint32_t group, int k, std::string_view anchor,
                                std::string_view anchorQualifier, int position,
                                std::string_view target, std::string_view targetQualifier);
// The row whose value that search returns; 0 when none.
std::size_t anchoredSearchRow(const x12::SegmentTable& table, RowRange rows, int k,
                              std::string_view anchor, std::string_view anchorQualifier,
                              std::string_view target, std::string_view targetQualifier);
std::string_view anchoredSearch(const x12::SegmentTable& table, RowRange rows, int k,
                                std::string_view anchor, std::string_view anchorQualifier,
                                int position, std::string_view target,
                                std::string_view targetQualifier);

// CTL39406D: the anchored search, then component c.
std::string_view anchoredComponentSearch(const x12::SegmentTable& table, std::size_t startRow,
                                         std::uint32_t group, int k, std::string_view anchor,
                                         std::string_view anchorQualifier, int position,
                                         std::string_view target, std::string_view targetQualifier,
                                         int component);
std::string_view anchoredComponentSearch(const x12::SegmentTable& table, RowRange rows, int k,
                                         std::string_view anchor, std::string_view anchorQualifier,
                                         int position, std::string_view target,
                                         std::string_view targetQualifier, int component);

// CTL39406CM, the line search: within claim k (after the k-th CLM, before the next), the first row
// with ID A whose element 01 equals L as a number (empty L: any), then as the anchored search with
// T*qt.
std::string_view lineSearch(const x12::SegmentTable& table, std::size_t startRow,
                            std::uint32_t group, int k, std::string_view anchor,
                            std::string_view lineNumber, int position, std::string_view target,
                            std::string_view targetQualifier);
std::string_view lineSearch(const x12::SegmentTable& table, RowRange rows, int k,
                            std::string_view anchor, std::string_view lineNumber, int position,
                            std::string_view target, std::string_view targetQualifier);

// CTL39406CL: the line search, then component c.
std::string_view lineComponentSearch(const x12::SegmentTable& table, std::size_t startRow,
                                     std::uint32_t group, int k, std::string_view anchor,
                                     std::string_view lineNumber, int position,
                                     std::string_view target, std::string_view targetQualifier,
                                     int component);
std::string_view lineComponentSearch(const x12::SegmentTable& table, RowRange rows, int k,
                                     std::string_view anchor, std::string_view lineNumber,
                                     int position, std::string_view target,
                                     std::string_view targetQualifier, int component);

// CTL39406CK, the follow-on search: the anchored search with k = 1 finds the target T*qt; the value
// at p of the first row after it with ID N (that last step runs on past the group). With qt empty,
// the target's own value.
std::string_view followOnSearch(const x12::SegmentTable& table, std::size_t startRow,
                                std::uint32_t group, std::string_view anchor,
                                std::string_view anchorQualifier, std::string_view target,
                                std::string_view targetQualifier, std::string_view followOn,
                                int position);

// The target row the follow-on search reads on from (0 when none), for callers that find the
// follow-on row themselves.
std::size_t followOnTargetRow(const x12::SegmentTable& table, std::size_t startRow,
                              std::uint32_t group, std::string_view anchor,
                              std::string_view anchorQualifier, std::string_view target,
                              std::string_view targetQualifier);
std::size_t followOnTargetRow(const x12::SegmentTable& table, RowRange rows,
                              std::string_view anchor, std::string_view anchorQualifier,
                              std::string_view target, std::string_view targetQualifier);

// CTL39406H, the n-th reference search: skipping the first k rows with ID A, the first A*qa is the
// anchor; the n-th REF after it and before the next A gives the value at p.
std::string_view nthReferenceSearch(const x12::SegmentTable& table, std::size_t startRow,
                                    std::uint32_t group, int k, std::string_view anchor,
                                    std::string_view anchorQualifier, int position, int n);
std::string_view nthReferenceSearch(const x12::SegmentTable& table, RowRange rows, int k,
                                    std::string_view anchor, std::string_view anchorQualifier,
                                    int position, int n);

// CTL39406DS with CTL39406DT, the repeated segment search: from the k-th row with ID A on, the n-th
// row A*qa; its value at p, component c.
std::string_view repeatedSegmentSearch(const x12::SegmentTable& table, std::size_t startRow,
                                       std::uint32_t group, int k, std::string_view anchor,
                                       std::string_view anchorQualifier, int n, int position,
                                       int component);
std::string_view repeatedSegmentSearch(const x12::SegmentTable& table, RowRange rows, int k,
                                       std::string_view anchor, std::string_view anchorQualifier,
                                       int n, int position, int component);

// CTL39406CX, the billing group search: within a billing-provider run, from the k-th row with ID A
// the first A whose element 01 equals qa as a number (empty qa: any); then the first T*qt after it
// in the run.
std::string_view billingGroupSearch(const x12::SegmentTable& table, RowRange run, int k,
                                    std::string_view anchor, std::string_view anchorQualifier,
                                    std::string_view target, std::string_view targetQualifier,
                                    int position);

// CTL39406CW, the billing group search in its follow-on form: the run's first A, then the first
// T*qt after it in the run, then the value at p of the first row after that with ID N.
std::string_view billingGroupFollowOnSearch(const x12::SegmentTable& table, RowRange run,
                                            std::string_view anchor, std::string_view target,
                                            std::string_view targetQualifier,
                                            std::string_view followOn, int position);

// The target row the follow-on form reads on from (0 when none).
std::size_t billingGroupFollowOnTargetRow(const x12::SegmentTable& table, RowRange run,
                                          std::string_view anchor, std::string_view target,
                                          std::string_view targetQualifier);

// CTL39406Q, the header search: the first A*qa of the table before the h-th HL; with T empty its
// value at p, else the first T*qt after it before the next A.
std::string_view headerSearch(const x12::SegmentTable& table, std::string_view anchor,
                              std::string_view anchorQualifier, int position,
                              std::string_view target, std::string_view targetQualifier,
                              int hlLimit);

// CTL39406W, the header reference search: the first A*qa of the table; the n-th REF from it, before
// the next HL.
std::string_view headerReferenceSearch(const x12::SegmentTable& table, std::string_view anchor,
                                       std::string_view anchorQualifier, int position, int n);

// CTL39406CV, the header reference search within a run: the first A*qa of a billing-provider run;
// the n-th REF after it, before the next NM1.
std::string_view billingGroupReferenceSearch(const x12::SegmentTable& table, RowRange run,
                                             std::string_view anchor,
                                             std::string_view anchorQualifier, int position, int n);

}  // namespace vellumar::claims837
