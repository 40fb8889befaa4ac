#pragma once
// The table searches every viewer shares: counting segments, finding the envelope values (set
// type, control numbers, submitter) of the k-th interchange or set, and the segment text search.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/progress.h"
#include "x12/segment_table.h"
#include "x12/segment_view.h"

namespace vellumar::x12 {

// CTL39400AA: rows (all but the last) that match the key. "HL" counts the subscriber HLs (HL03
// beginning with "22"); any other key is compared with the identifier followed directly by
// element 01, so "NM185" counts the NM1 rows whose NM101 begins with "85".
std::size_t countSegments(const SegmentTable& table, std::string_view key);

// What CTL39400AB returns from the first row of the k-th block that has it.
enum class EnvelopeValue {
  SetType = 1,                   // ST01
  InterchangeControlNumber = 2,  // ISA13
  ConventionReference = 3,       // ST03
  SubmitterName = 11,            // NM103 of the first NM1*41
};

// CTL39400AB: the k-th row whose identifier is exactly `identifier` opens a block that runs to the
// row before the next such row; the wanted value of the first row in it that has one.
std::string findInBlock(const SegmentTable& table, std::size_t k, EnvelopeValue what,
                        std::string_view identifier);

// findInBlock for every block at once, in one pass: entry k - 1 is the value of block k.
std::vector<std::string> findInEveryBlock(const SegmentTable& table, EnvelopeValue what,
                                          std::string_view identifier);

// Rows (all but the last) whose identifier is exactly `identifier`.
std::size_t countExactly(const SegmentTable& table, std::string_view identifier);

// CTL39420A (searchSegments of the segment view) with the meter kept up to date. Nothing when the
// meter's Cancel stopped it: the search then did not finish, so no " Not Found" is traced.
std::optional<SearchResult> searchSegments(const SegmentTable& table, std::string_view text,
                                           std::size_t startRow, shell::Progress& progress);

}  // namespace vellumar::x12
