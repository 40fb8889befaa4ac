/*
 * Locates a segment within a row range, reads values from it and puts them into display form. Rows
 * count from 1, so findSegment can return 0 for "not found" and valueAt turns that 0 into an empty
 * text; callers may chain the two without a check between them.
 */
#include "transactions/hierarchy_search.h"

#include <charconv>

#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

bool qualifies(const x12::SegmentTable& table, std::size_t row, std::string_view segment,
               std::string_view qualifier) {
  if (!x12::beginsWith(table.identifier(row), segment)) return false;
  return qualifier.empty() || x12::beginsWith(table.element(row, 1), qualifier);
}

}  // namespace

std::size_t findSegment(const x12::SegmentTable& table, RowRange rows, const SegmentPath& path) {
  std::size_t row = rows.first;
  if (!path.after.empty()) {
    while (row < rows.end && !qualifies(table, row, path.after, path.afterQualifier)) ++row;
    if (row >= rows.end) return 0;
    // The search starts below the anchor row, so the anchor cannot match itself.
    ++row;
  }
  for (; row < rows.end; ++row) {
    // The wanted segment is tested before the stop condition; when both share an identifier, such
    // as NM1 after NM1, a qualifying row is still returned.
    if (qualifies(table, row, path.segment, path.qualifier)) return row;
    if (!path.after.empty() && x12::beginsWith(table.identifier(row), path.after)) return 0;
  }
  return 0;
}

std::string_view valueAt(const x12::SegmentTable& table, std::size_t row, int element,
                         int component) {
  if (row == 0 || element < 0) return {};
  const std::string_view value =
      element == 0 ? table.identifier(row) : table.element(row, static_cast<std::size_t>(element));
  if (component <= 0) return value;
  // Components are asked for from 1 but x12::element counts from 0: with ':' as separator,
  // component 2 of "AB:123" is index 1, "123".
  return x12::element(value, static_cast<std::size_t>(component - 1),
                      table.delimiters().subElementSeparator);
}

std::string dateForm(std::string_view ccyymmdd) {
  // Only the length is checked, not the digits: "20240315" becomes "03/15/2024".
  if (ccyymmdd.size() != 8) return {};
  std::string date;
  date.reserve(10);
  date.append(ccyymmdd.substr(4, 2)).append("/");
  date.append(ccyymmdd.substr(6, 2)).append("/");
  date.append(ccyymmdd.substr(0, 4));
  return date;
}

std::string amountForm(std::string_view amount) {
  std::string text(amount);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
  } else if (point + 1 == text.size()) {
    text += "00";
  }
  return text;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

void padTo(std::string& text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
}

int settingsNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  // from_chars accepts a minus sign but neither blanks nor a plus, so those are removed first. "
  // +12abc" gives 12, while a number too large for int gives 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return 0;
  return value;
}

}  // namespace vellumar::transactions
