/*
 * Reads single values out of a segment table by walking its rows: a walk finds an anchor row,
 * often goes on to a target row after it, and cuts one element or component from that row's text.
 * The group-bounded walks are templates over a bound object, so one loop serves both a caller that
 * knows only the group number and one that already has the group's end row. Row finders return a
 * row number, with 0 for none, and valueAt and componentOf turn the row into text. A failed search
 * gives an empty view, which looks the same as an element that is present but empty. The table is
 * only read and nothing is kept between calls, so the searches may be called in any order.
 */
#include "claims837/claim_search_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "shell/text_helpers.h"
#include "x12/elements.h"

namespace vellumar::claims837 {
namespace {

using x12::SegmentTable;

// Rows count from 1, so 0 can never be a real hit. Check for it before calling valueAt, which does
// not test the row number itself.
constexpr std::size_t kNoRow = 0;

// This is a prefix test, not equality: the id "N" would accept an NM1 row as well as an N3 row.
bool hasId(const SegmentTable& table, std::size_t row, std::string_view id) {
  return shell::beginsWith(table.identifier(row), id);
}

// Element 01 is compared by prefix too, so the qualifier "8" accepts "85". An empty qualifier
// accepts whatever the row holds.
bool hasQualifier(const SegmentTable& table, std::size_t row, std::string_view qualifier) {
  return qualifier.empty() || shell::beginsWith(table.element(row, 1), qualifier);
}

bool matches(const SegmentTable& table, std::size_t row, std::string_view id,
             std::string_view qualifier) {
  return hasId(table, row, id) && hasQualifier(table, row, qualifier);
}

// The last row of a complete table is the IEA trailer: no walk ever looks at it.
bool beforeLast(const SegmentTable& table, std::size_t row) {
  // With a rowCount of 10, rows 1 to 9 pass. Row 0 fails, which keeps kNoRow out of the walks, and
  // an empty table has no row that passes.
  return row >= 1 && row < table.rowCount();
}

// Where a walk within a claim group stops: at the first row that does not carry the group, found
// row by row, or at the group's end row when the caller already knows it.
struct GroupBound {
  const SegmentTable& table;
  std::uint32_t group;
  bool holds(std::size_t row) const { return carriesGroup(table, row, group); }
};
// Compares row numbers only and knows nothing of groups or of the trailer. The end must therefore
// already leave out the table's last row, as the end from endOfGroupFrom does for a start row
// within the group.
struct EndBound {
  std::size_t end;
  bool holds(std::size_t row) const { return row < end; }
};

// The anchored search without the final read: the row whose value it returns, or kNoRow.
template <typename Bound>
std::size_t anchoredRow(const SegmentTable& table, std::size_t startRow, Bound bound, int k,
                        std::string_view anchor, std::string_view anchorQualifier,
                        std::string_view target, std::string_view targetQualifier) {
  // The first loop stops on the k-th anchor row without stepping past it, so that row can itself
  // be the qualified anchor. With NM1*85, NM1*IL, NM1*PR, k = 2 and qualifier PR, it stops at IL
  // and the second loop goes on to PR. When there are fewer than k anchors, the row is already out
  // of bounds and nothing is found.
  std::size_t row = startRow;
  int seen = 0;
  for (; bound.holds(row); ++row) {
    if (hasId(table, row, anchor) && ++seen >= k) break;
  }
  std::size_t found = kNoRow;
  for (; bound.holds(row); ++row) {
    if (matches(table, row, anchor, anchorQualifier)) {
      found = row;
      break;
    }
  }
  // With no target asked for, the anchor row itself is the result.
  if (found == kNoRow || target.empty()) return found;
  for (row = found + 1; bound.holds(row); ++row) {
    // A qualified anchor owns only the rows up to the next anchor, so a target belonging to a
    // later one is not returned. This test comes before the target test, so a target with the
    // anchor's own ID is not found here either. Without a qualifier, the walk runs over later
    // anchors to the end of the bound.
    if (!anchorQualifier.empty() && hasId(table, row, anchor)) return kNoRow;
    if (matches(table, row, target, targetQualifier)) return row;
  }
  return kNoRow;
}

// Compares by value, so "1", "01" and "1.0" are equal. A text with no leading number counts as 0
// and so equals "0".
bool sameNumber(std::string_view a, std::string_view b) {
  return numericValue(a) == numericValue(b);
}

}  // namespace

// Parses by hand and stops at the first character that does not fit, without reporting it.
// "-12.5A" goes 1, 12, then 12 + 5 * 0.1 = 12.5, and is negated to -12.5. There are no exponents:
// "1e3" gives 1.
double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // Either sign is stepped over, but only '-' sets the flag.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  // The cast matters because isdigit is undefined for negative char values, which bytes above 127
  // can be.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i++] - '0');
  }
  // Digits before the point are optional, so ".5" gives 0.5.
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

// The result is a view into the row's text, not a copy, so it must not outlive that text. For
// "REF*EI*123" split at '*', p = 1 gives "REF" and p = 3 gives "123"; p = 4 runs out of separators
// and gives an empty view. Note that p is one higher than the index table.element takes: element
// 01 is p = 2 here.
std::string_view valueAt(const SegmentTable& table, std::size_t row, int p) {
  if (p <= 0) return {};
  // As x12::element, a separator at a time: values are read far more often than any other text.
  const std::string_view text = table.text(row);
  const char separator = table.delimiters().elementSeparator;
  const char* at = text.data();
  const char* end = at + text.size();
  auto nextSeparator = [&]() -> const char* {
    // Keeps memchr from being called on an empty remainder, where the pointer of an empty view
    // could even be null.
    if (at == end) return nullptr;
    return static_cast<const char*>(std::memchr(at, separator, static_cast<std::size_t>(end - at)));
  };
  // Each pass steps over one field and its separator, so after p - 1 passes the pointer stands on
  // the first character of field p.
  for (int skip = p - 1; skip > 0; --skip) {
    const char* hit = nextSeparator();
    if (hit == nullptr) return {};
    at = hit + 1;
  }
  // The last field has no separator behind it and runs to the end of the text.
  const char* stop = nextSeparator();
  return {at, static_cast<std::size_t>((stop == nullptr ? end : stop) - at)};
}

// A component of 0 or less asks for the whole value, so callers can pass 0 when they want no
// split. Otherwise the 1-based number becomes the 0-based index x12::element takes: "HC:99213:25"
// split at ':' with c = 2 gives "99213".
std::string_view componentOf(std::string_view value, int c, char subElementSeparator) {
  if (c <= 0) return value;
  return x12::element(value, static_cast<std::size_t>(c - 1), subElementSeparator);
}

bool carriesGroup(const SegmentTable& table, std::size_t row, std::uint32_t group) {
  // Tested first, so the item number is never looked up for row 0 or for a row at or past the
  // table's end.
  if (!beforeLast(table, row)) return false;
  auto item = table.itemInSet(row);
  // A row without an item number belongs to no group, not to group 0.
  return item && *item == group;
}

// Widens from the given row in both directions while the count stays equal; the end is exclusive.
// If rows 1 to 5 of a longer table have the counts 0, 1, 1, 1, 2, then row 3 gives first 2 and end
// 5. Searches over a run rely on that end and do not test for the last row again.
RowRange billingProviderRun(const SegmentTable& table, std::size_t row) {
  if (!beforeLast(table, row)) return {};
  const auto count = table.billingProviderCount(row);
  std::size_t first = row;
  while (first > 1 && table.billingProviderCount(first - 1) == count) --first;
  std::size_t end = row + 1;
  while (beforeLast(table, end) && table.billingProviderCount(end) == count) ++end;
  return {first, end};
}

namespace {

// Works in two levels: find the k-th CLM, then search only among the rows of that claim. The line
// number is compared as a number, so "1" finds an element 01 of "01" but not one of "10".
template <typename Bound>
std::string_view lineSearchIn(const SegmentTable& table, std::size_t startRow, Bound bound, int k,
                              std::string_view anchor, std::string_view lineNumber, int position,
                              std::string_view target, std::string_view targetQualifier) {
  std::size_t row = startRow;
  int claims = 0;
  for (; bound.holds(row); ++row) {
    if (hasId(table, row, "CLM") && ++claims >= k) break;
  }
  // The group has fewer than k claims.
  if (!bound.holds(row)) return {};
  // Only the rows of claim k count: after its CLM, before the next one.
  auto inClaim = [&](std::size_t r) { return bound.holds(r) && !hasId(table, r, "CLM"); };
  std::size_t found = kNoRow;
  // Steps off the CLM row first; inClaim is false on a CLM, so the loop would otherwise end at
  // once.
  for (++row; inClaim(row); ++row) {
    if (hasId(table, row, anchor) &&
        (lineNumber.empty() || sameNumber(table.element(row, 1), lineNumber))) {
      found = row;
      break;
    }
  }
  if (found == kNoRow) return {};
  if (target.empty()) return valueAt(table, found, position);
  for (row = found + 1; inClaim(row); ++row) {
    if (!lineNumber.empty() && hasId(table, row, anchor)) return {};
    if (matches(table, row, target, targetQualifier)) return valueAt(table, row, position);
  }
  return {};
}

// Unlike the anchored search, this one leaves the k-th anchor row behind before it looks for the
// qualified one. With NM1*85, NM1*IL and k = 1, only NM1*IL can still be the anchor; k = 0 skips
// none.
template <typename Bound>
std::string_view nthReferenceSearchIn(const SegmentTable& table, std::size_t startRow, Bound bound,
                                      int k, std::string_view anchor,
                                      std::string_view anchorQualifier, int position, int n) {
  std::size_t row = startRow;
  int seen = 0;
  // The first k rows with ID A are never anchors.
  while (seen < k && bound.holds(row)) {
    if (hasId(table, row, anchor)) ++seen;
    ++row;
  }
  for (; bound.holds(row); ++row) {
    if (matches(table, row, anchor, anchorQualifier)) break;
  }
  if (!bound.holds(row)) return {};
  int references = 0;
  // An anchor ID with any qualifier ends the count, so references of the next anchor are not
  // included. REF rows count whatever their own qualifier is, and an n below 1 matches none
  // because the count starts at 1.
  for (++row; bound.holds(row) && !hasId(table, row, anchor); ++row) {
    if (hasId(table, row, "REF") && ++references == n) return valueAt(table, row, position);
  }
  return {};
}

// The k-th anchor row is not skipped and can be the first hit. With HI*BK, HI*BF, HI*BF, k = 2,
// qualifier BF and n = 2, the walk starts counting at the second row and returns the third. Anchor
// rows with other qualifiers are passed over and do not end the walk.
template <typename Bound>
std::string_view repeatedSegmentSearchIn(const SegmentTable& table, std::size_t startRow,
                                         Bound bound, int k, std::string_view anchor,
                                         std::string_view anchorQualifier, int n, int position,
                                         int component) {
  std::size_t row = startRow;
  int seen = 0;
  for (; bound.holds(row); ++row) {
    if (hasId(table, row, anchor) && ++seen >= k) break;
  }
  int hits = 0;
  for (; bound.holds(row); ++row) {
    if (matches(table, row, anchor, anchorQualifier) && ++hits == n) {
      return componentOf(valueAt(table, row, position), component,
                         table.delimiters().subElementSeparator);
    }
  }
  return {};
}

std::string_view followOnFrom(const SegmentTable& table, std::size_t row,
                              std::string_view targetQualifier, std::string_view followOn,
                              int position) {
  if (row == kNoRow) return {};
  // Without a target qualifier there is no follow-on step, and the target row's own value is the
  // answer.
  if (targetQualifier.empty()) return valueAt(table, row, position);
  // Bounded by the table and not by the group, so the row found may belong to a later group.
  for (++row; beforeLast(table, row); ++row) {
    if (hasId(table, row, followOn)) return valueAt(table, row, position);
  }
  return {};
}

}  // namespace

// Jumps from run to run instead of testing each row, and loops because neighbouring runs may carry
// the same group.
std::size_t endOfGroupFrom(const SegmentTable& table, std::size_t row, std::uint32_t group) {
  // Every row of a run carries what its first does, except the table's last row, which never does.
  while (carriesGroup(table, row, group)) {
    // The cap matters when the final run includes the table's last row: with 15 rows and a run of
    // 10 to 15, the next row would be 16, but the result must be 15, the exclusive end that leaves
    // the last row out.
    row = std::min(table.lastRowOfNumberRun(row) + 1, table.rowCount());
  }
  return row;
}

// A start row outside the group gives an empty range, since the end is then the start row itself.
// Searches over that range find nothing.
RowRange groupRowsFrom(const SegmentTable& table, std::size_t startRow, std::uint32_t group) {
  return {startRow, endOfGroupFrom(table, startRow, group)};
}

std::string_view anchoredSearch(const SegmentTable& table, std::size_t startRow,
                                std::uint32_t group, int k, std::string_view anchor,
                                std::string_view anchorQualifier, int position,
                                std::string_view target, std::string_view targetQualifier) {
  std::size_t row = anchoredRow(table, startRow, GroupBound{table, group}, k, anchor,
                                anchorQualifier, target, targetQualifier);
  return row == kNoRow ? std::string_view{} : valueAt(table, row, position);
}

// Gives the row instead of a value, so a caller can read several elements of it after one walk.
std::size_t anchoredSearchRow(const SegmentTable& table, RowRange rows, int k,
                              std::string_view anchor, std::string_view anchorQualifier,
                              std::string_view target, std::string_view targetQualifier) {
  return anchoredRow(table, rows.first, EndBound{rows.end}, k, anchor, anchorQualifier, target,
                     targetQualifier);
}

std::string_view anchoredSearch(const SegmentTable& table, RowRange rows, int k,
                                std::string_view anchor, std::string_view anchorQualifier,
                                int position, std::string_view target,
                                std::string_view targetQualifier) {
  std::size_t row = anchoredRow(table, rows.first, EndBound{rows.end}, k, anchor, anchorQualifier,
                                target, targetQualifier);
  return row == kNoRow ? std::string_view{} : valueAt(table, row, position);
}

// The component is cut from the finished result, so a failed search stays empty. A component of 0
// or less returns the whole element.
std::string_view anchoredComponentSearch(const SegmentTable& table, std::size_t startRow,
                                         std::uint32_t group, int k, std::string_view anchor,
                                         std::string_view anchorQualifier, int position,
                                         std::string_view target, std::string_view targetQualifier,
                                         int component) {
  return componentOf(anchoredSearch(table, startRow, group, k, anchor, anchorQualifier, position,
                                    target, targetQualifier),
                     component, table.delimiters().subElementSeparator);
}

std::string_view anchoredComponentSearch(const SegmentTable& table, RowRange rows, int k,
                                         std::string_view anchor, std::string_view anchorQualifier,
                                         int position, std::string_view target,
                                         std::string_view targetQualifier, int component) {
  return componentOf(
      anchoredSearch(table, rows, k, anchor, anchorQualifier, position, target, targetQualifier),
      component, table.delimiters().subElementSeparator);
}

std::string_view lineSearch(const SegmentTable& table, std::size_t startRow, std::uint32_t group,
                            int k, std::string_view anchor, std::string_view lineNumber,
                            int position, std::string_view target,
                            std::string_view targetQualifier) {
  return lineSearchIn(table, startRow, GroupBound{table, group}, k, anchor, lineNumber, position,
                      target, targetQualifier);
}

std::string_view lineSearch(const SegmentTable& table, RowRange rows, int k,
                            std::string_view anchor, std::string_view lineNumber, int position,
                            std::string_view target, std::string_view targetQualifier) {
  return lineSearchIn(table, rows.first, EndBound{rows.end}, k, anchor, lineNumber, position,
                      target, targetQualifier);
}

std::string_view lineComponentSearch(const SegmentTable& table, std::size_t startRow,
                                     std::uint32_t group, int k, std::string_view anchor,
                                     std::string_view lineNumber, int position,
                                     std::string_view target, std::string_view targetQualifier,
                                     int component) {
  return componentOf(
      lineSearch(table, startRow, group, k, anchor, lineNumber, position, target, targetQualifier),
      component, table.delimiters().subElementSeparator);
}

std::string_view lineComponentSearch(const SegmentTable& table, RowRange rows, int k,
                                     std::string_view anchor, std::string_view lineNumber,
                                     int position, std::string_view target,
                                     std::string_view targetQualifier, int component) {
  return componentOf(
      lineSearch(table, rows, k, anchor, lineNumber, position, target, targetQualifier), component,
      table.delimiters().subElementSeparator);
}

std::string_view followOnSearch(const SegmentTable& table, std::size_t startRow,
                                std::uint32_t group, std::string_view anchor,
                                std::string_view anchorQualifier, std::string_view target,
                                std::string_view targetQualifier, std::string_view followOn,
                                int position) {
  return followOnFrom(
      table,
      followOnTargetRow(table, startRow, group, anchor, anchorQualifier, target, targetQualifier),
      targetQualifier, followOn, position);
}

// The anchor count is fixed at 1, so the search starts at the group's first anchor row. With an
// empty target, the anchor row itself comes back.
std::size_t followOnTargetRow(const SegmentTable& table, std::size_t startRow, std::uint32_t group,
                              std::string_view anchor, std::string_view anchorQualifier,
                              std::string_view target, std::string_view targetQualifier) {
  return anchoredRow(table, startRow, GroupBound{table, group}, 1, anchor, anchorQualifier, target,
                     targetQualifier);
}

std::size_t followOnTargetRow(const SegmentTable& table, RowRange rows, std::string_view anchor,
                              std::string_view anchorQualifier, std::string_view target,
                              std::string_view targetQualifier) {
  return anchoredRow(table, rows.first, EndBound{rows.end}, 1, anchor, anchorQualifier, target,
                     targetQualifier);
}

std::string_view nthReferenceSearch(const SegmentTable& table, std::size_t startRow,
                                    std::uint32_t group, int k, std::string_view anchor,
                                    std::string_view anchorQualifier, int position, int n) {
  return nthReferenceSearchIn(table, startRow, GroupBound{table, group}, k, anchor, anchorQualifier,
                              position, n);
}

std::string_view nthReferenceSearch(const SegmentTable& table, RowRange rows, int k,
                                    std::string_view anchor, std::string_view anchorQualifier,
                                    int position, int n) {
  return nthReferenceSearchIn(table, rows.first, EndBound{rows.end}, k, anchor, anchorQualifier,
                              position, n);
}

std::string_view repeatedSegmentSearch(const SegmentTable& table, std::size_t startRow,
                                       std::uint32_t group, int k, std::string_view anchor,
                                       std::string_view anchorQualifier, int n, int position,
                                       int component) {
  return repeatedSegmentSearchIn(table, startRow, GroupBound{table, group}, k, anchor,
                                 anchorQualifier, n, position, component);
}

std::string_view repeatedSegmentSearch(const SegmentTable& table, RowRange rows, int k,
                                       std::string_view anchor, std::string_view anchorQualifier,
                                       int n, int position, int component) {
  return repeatedSegmentSearchIn(table, rows.first, EndBound{rows.end}, k, anchor, anchorQualifier,
                                 n, position, component);
}

// Has the shape of the anchored search, but the anchor qualifier is compared as a number and not
// by prefix: "1" accepts "01" and rejects "10". An empty target gets no special treatment here, so
// the anchor's own value is never returned.
std::string_view billingGroupSearch(const SegmentTable& table, RowRange run, int k,
                                    std::string_view anchor, std::string_view anchorQualifier,
                                    std::string_view target, std::string_view targetQualifier,
                                    int position) {
  std::size_t row = run.first;
  int seen = 0;
  for (; row < run.end; ++row) {
    if (hasId(table, row, anchor) && ++seen >= k) break;
  }
  std::size_t found = kNoRow;
  for (; row < run.end; ++row) {
    if (hasId(table, row, anchor) &&
        (anchorQualifier.empty() || sameNumber(table.element(row, 1), anchorQualifier))) {
      found = row;
      break;
    }
  }
  if (found == kNoRow) return {};
  for (row = found + 1; row < run.end; ++row) {
    // As in the anchored search, only a qualified anchor is closed by the next row with its ID.
    if (!anchorQualifier.empty() && hasId(table, row, anchor)) return {};
    if (matches(table, row, target, targetQualifier)) return valueAt(table, row, position);
  }
  return {};
}

std::size_t billingGroupFollowOnTargetRow(const SegmentTable& table, RowRange run,
                                          std::string_view anchor, std::string_view target,
                                          std::string_view targetQualifier) {
  std::size_t row = run.first;
  while (row < run.end && !hasId(table, row, anchor)) ++row;
  // The step moves off the anchor row. If no anchor was found, it moves past the run's end, so the
  // loop does not run and 0 is returned. Later anchor rows do not end this walk.
  for (++row; row < run.end; ++row) {
    if (matches(table, row, target, targetQualifier)) return row;
  }
  return kNoRow;
}

std::string_view billingGroupFollowOnSearch(const SegmentTable& table, RowRange run,
                                            std::string_view anchor, std::string_view target,
                                            std::string_view targetQualifier,
                                            std::string_view followOn, int position) {
  std::size_t row = billingGroupFollowOnTargetRow(table, run, anchor, target, targetQualifier);
  if (row == kNoRow) return {};
  // Leaves the run on purpose of the bound used: only the table's last row stops it, so the value
  // can come from a later billing provider's rows. Unlike followOnSearch, an empty target
  // qualifier does not shorten this step.
  for (++row; beforeLast(table, row); ++row) {
    if (hasId(table, row, followOn)) return valueAt(table, row, position);
  }
  return {};
}

std::string_view headerSearch(const SegmentTable& table, std::string_view anchor,
                              std::string_view anchorQualifier, int position,
                              std::string_view target, std::string_view targetQualifier,
                              int hlLimit) {
  // Starting at 1 makes the limit name the HL that ends the search: with a limit of 2, the first
  // HL raises the count to 2 and passes, and the second raises it to 3 and stops.
  int hlCount = 1;
  std::size_t found = kNoRow;
  for (std::size_t row = 1; beforeLast(table, row); ++row) {
    // Checked before the anchor test, so the HL that reaches the limit cannot itself be the
    // anchor. The limit holds only until the anchor is found; the target walk below ignores it.
    if (hasId(table, row, "HL") && ++hlCount > hlLimit) return {};
    if (matches(table, row, anchor, anchorQualifier)) {
      found = row;
      break;
    }
  }
  if (found == kNoRow) return {};
  if (target.empty()) return valueAt(table, found, position);
  for (std::size_t row = found + 1; beforeLast(table, row); ++row) {
    // Here the next anchor row ends the walk even when no qualifier was given, which differs from
    // the anchored search.
    if (hasId(table, row, anchor)) return {};
    if (matches(table, row, target, targetQualifier)) return valueAt(table, row, position);
  }
  return {};
}

std::string_view headerReferenceSearch(const SegmentTable& table, std::string_view anchor,
                                       std::string_view anchorQualifier, int position, int n) {
  std::size_t row = 1;
  while (beforeLast(table, row) && !matches(table, row, anchor, anchorQualifier)) ++row;
  if (!beforeLast(table, row)) return {};
  int references = 0;
  // Counting stops at the next HL and not at the next anchor row, so references after a second
  // anchor in the same stretch still count.
  for (++row; beforeLast(table, row) && !hasId(table, row, "HL"); ++row) {
    if (hasId(table, row, "REF") && ++references == n) return valueAt(table, row, position);
  }
  return {};
}

std::string_view billingGroupReferenceSearch(const SegmentTable& table, RowRange run,
                                             std::string_view anchor,
                                             std::string_view anchorQualifier, int position,
                                             int n) {
  std::size_t row = run.first;
  while (row < run.end && !matches(table, row, anchor, anchorQualifier)) ++row;
  // Also covers an empty run, where the row starts at the end.
  if (row >= run.end) return {};
  int references = 0;
  // Any NM1 ends the count, whatever the anchor's ID is, so references behind the next named party
  // are left out. As in the other reference searches, an n larger than the number of REF rows
  // gives an empty result.
  for (++row; row < run.end && !hasId(table, row, "NM1"); ++row) {
    if (hasId(table, row, "REF") && ++references == n) return valueAt(table, row, position);
  }
  return {};
}

}  // namespace vellumar::claims837
