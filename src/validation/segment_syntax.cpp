/*
 * Checks the form of each segment in a set without consulting a guide. addIdentifierErrors walks
 * from the set's ST row to its last row, so both bounds must be set beforehand, and appends what
 * it finds to the set's errors. One segment can get both a trailing separator error and an
 * identifier error.
 */
#include "validation/segment_syntax.h"

#include <string>

namespace vellumar::validation {

// The length test comes first, which makes reading identifier[0] valid. "N1" and "NM1" pass; "1N",
// "nm1" and "N" fail.
bool isSegmentIdentifier(std::string_view identifier) {
  if (identifier.size() < 2 || identifier.size() > 3) return false;
  if (identifier[0] < 'A' || identifier[0] > 'Z') return false;
  for (char c : identifier) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

namespace {

// X12 leaves trailing empty elements and components out: a segment may not end in a separator.
void checkTrailingSeparator(const x12::SegmentTable& table, SetResult& set, std::size_t row) {
  const std::string_view text = table.text(row);
  const x12::Delimiters& delimiters = table.delimiters();
  // The empty test guards back(). A segment gets one error however many separators it ends with.
  if (text.empty() || (text.back() != delimiters.elementSeparator &&
                       text.back() != delimiters.subElementSeparator)) {
    return;
  }
  ValidationError error;
  error.level = ErrorLevel::Segment;
  error.row = row;
  // The ST itself is position 1: with ST at row 5, row 7 is position 3.
  error.position = row - set.stRow + 1;
  error.segment = std::string(table.identifier(row));
  error.code = "8";
  error.text = "The segment ends with separators of empty elements, which must be left out";
  set.errors.push_back(std::move(error));
}

}  // namespace

void addIdentifierErrors(const x12::SegmentTable& table, SetResult& set) {
  for (std::size_t row = set.stRow; row <= set.lastRow; ++row) {
    checkTrailingSeparator(table, set, row);
    const std::string_view id = table.identifier(row);
    const std::string_view text = table.text(row);
    // Blanks between the previous terminator and the identifier are part of no segment.
    const bool blankBefore = !text.empty() && (text.front() == ' ' || text.front() == '\t');
    if (isSegmentIdentifier(id) && !blankBefore) continue;
    ValidationError error;
    error.level = ErrorLevel::Segment;
    error.row = row;
    error.position = row - set.stRow + 1;
    error.segment = std::string(id);
    error.code = "1";
    error.value = std::string(text.substr(0, 20));
    // A missing identifier decides the message even when blanks lead the text.
    error.text = id.empty()    ? "A segment has no identifier (no element separator follows it)"
                 : blankBefore ? "Blanks stand before the segment identifier " + std::string(id)
                               : "'" + std::string(id) + "' is not a segment identifier";
    set.errors.push_back(std::move(error));
  }
}

}  // namespace vellumar::validation
