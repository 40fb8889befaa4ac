/*
 * Scans a segment table in row order to count segments, read envelope values and find text. Rows
 * are numbered from 1 and no loop here reaches the row numbered rowCount(), so the last row is
 * left out throughout. The two block lookups share one helper that gives the wanted value of a
 * single row, and an empty answer tells them to go on to the next row. Nothing is kept between
 * calls: each function works from the table and its arguments, and only the text search reports
 * progress and can be stopped.
 */
#include "x12/table_search.h"

#include <algorithm>

#include "shell/text_helpers.h"
#include "shell/trace.h"
#include "x12/elements.h"
#include "x12/envelope_index.h"

namespace vellumar::x12 {
namespace {

// An empty view means either that the row is of another kind or that its element is blank. Callers
// treat both alike and read on, so a blank ST03 does not end the search of its block.
std::string_view wantedValue(const SegmentTable& table, std::size_t row, EnvelopeValue what) {
  const std::string_view id = table.identifier(row);
  switch (what) {
    case EnvelopeValue::SetType:
      return id == "ST" ? table.element(row, 1) : std::string_view{};
    case EnvelopeValue::ConventionReference:
      return id == "ST" ? table.element(row, 3) : std::string_view{};
    case EnvelopeValue::InterchangeControlNumber:
      return id == "ISA" ? table.element(row, 13) : std::string_view{};
    case EnvelopeValue::SubmitterName:
      return id == "NM1" && beginsWith(table.element(row, 1), "41") ? table.element(row, 3)
                                                                    : std::string_view{};
  }
  return {};
}

}  // namespace

std::size_t countSegments(const SegmentTable& table, std::string_view key) {
  std::size_t count = 0;
  // Only the exact key "HL" takes the subscriber path; a longer key such as "HL1" is matched like
  // any other.
  const bool subscribers = key == "HL";
  std::string joined;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (subscribers) {
      if (beginsWith(id, "HL") && beginsWith(table.element(row, 3), "22")) ++count;
      continue;
    }
    // The identifier is cut to the key's length so that a key shorter than it still passes: key
    // "N" against "NM1" compares "N" with "N".
    if (!beginsWith(key, id.substr(0, key.size()))) continue;  // cheap reject before joining
    joined.assign(id);
    joined.append(table.element(row, 1));
    if (beginsWith(joined, key)) ++count;
  }
  return count;
}

std::string findInBlock(const SegmentTable& table, std::size_t k, EnvelopeValue what,
                        std::string_view identifier) {
  std::size_t seen = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    // The counter moves only on a matching row. With k = 2 the second match opens the block and
    // the third makes seen 3 and ends the loop, so a value from a later block cannot be returned.
    if (table.identifier(row) == identifier && ++seen > k) break;
    if (seen != k) continue;
    std::string_view value = wantedValue(table, row, what);
    if (!value.empty()) return std::string(value);
  }
  return {};
}

std::vector<std::string> findInEveryBlock(const SegmentTable& table, EnvelopeValue what,
                                          std::string_view identifier) {
  std::vector<std::string> values;
  bool found = false;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (table.identifier(row) == identifier) {
      // The entry is added when the block opens, before a value is known. A block without one
      // keeps its empty string, and the later entries stay at their own block's index.
      values.emplace_back();
      found = false;
    }
    if (values.empty() || found) continue;
    std::string_view value = wantedValue(table, row, what);
    if (!value.empty()) {
      values.back() = value;
      found = true;
    }
  }
  return values;
}

std::size_t countExactly(const SegmentTable& table, std::string_view identifier) {
  // The envelope identifiers are counted from the table's index, which the build made.
  if (table.rowCount() > 0) {
    // The binary search needs the index rows in ascending order. It drops the last row from the
    // count: rows 3, 9 and 20 in a table of 20 rows give 2. A null result means the identifier is
    // not indexed, and the scan below counts it.
    if (const auto* rows = table.envelopes().exactly(identifier)) {
      return static_cast<std::size_t>(
          std::lower_bound(rows->begin(), rows->end(), table.rowCount()) - rows->begin());
    }
  }
  std::size_t count = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    // Compared by hand: identifiers are a few characters, and this runs over every row.
    const std::string_view id = table.identifier(row);
    if (id.size() != identifier.size()) continue;
    std::size_t i = 0;
    while (i < id.size() && id[i] == identifier[i]) ++i;
    count += i == id.size();
  }
  return count;
}

std::optional<SearchResult> searchSegments(const SegmentTable& table, std::string_view text,
                                           std::size_t startRow, shell::Progress& progress) {
  // The meter is looked at every so many rows: often enough for Cancel, rarely enough to be free.
  constexpr std::size_t kRowsBetweenLooks = std::size_t{1} << 16;
  // A search without a hit hands back the row it was started from.
  SearchResult result{startRow, false};
  if (text.empty()) return result;
  // The table's last row (the IEA trailer of a whole file) is never examined.
  const std::size_t lastExamined = table.rowCount() == 0 ? 0 : table.rowCount() - 1;
  // A start row of 0 or 1 begins at row 1 itself, while 5 begins at 6, so repeating a search from
  // its last hit moves on. The one exception is a hit on row 1, which is found again.
  const std::size_t first = startRow <= 1 ? 1 : startRow + 1;
  for (std::size_t row = first; row <= lastExamined; ++row) {
    // The first look comes at the 65,536th row examined, when 65,535 rows are done, so shorter
    // searches never ask the meter.
    if ((row - first + 1) % kRowsBetweenLooks == 0 &&
        progress.stopRequested(row - first, lastExamined - first + 1)) {
      return std::nullopt;
    }
    if (shell::containsIgnoringCase(shell::trimTrailingBlanks(table.text(row)), text)) {
      result.row = row;
      result.found = true;
      return result;
    }
  }
  shell::trace(std::string(text) + " Not Found");
  return result;
}

}  // namespace vellumar::x12
