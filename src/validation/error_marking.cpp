#include "validation/error_marking.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "validation/validator.h"
#include "x12/acknowledgement_codes.h"

namespace vellumar::validation {
namespace {

// Rows of a cut or merged table found by the text they share with the table they came from.
class RowFinder {
 public:
  RowFinder(const x12::SegmentTable& marked, const x12::SegmentTable& whole)
      : m_same(&marked == &whole), m_whole(whole) {
    if (m_same) return;
    for (std::size_t row = 1; row <= marked.rowCount(); ++row) {
      m_rows.emplace(marked.textOffset(row), row);
    }
  }
  std::size_t find(std::size_t row) const {
    if (m_same) return row;
    if (row == 0 || row > m_whole.rowCount()) return 0;
    const auto found = m_rows.find(m_whole.textOffset(row));
    return found == m_rows.end() ? 0 : found->second;
  }

 private:
  bool m_same;
  const x12::SegmentTable& m_whole;
  std::unordered_map<std::uint64_t, std::size_t> m_rows;
};

template <typename Find>
std::vector<std::size_t> markRows(const ValidationReport& report,
                                  const std::vector<std::size_t>& chosen, x12::SegmentTable& marked,
                                  const Find& find) {
  std::vector<std::size_t> rows;
  for (std::size_t index : chosen) {
    const SetResult& set = report.sets[index];
    const bool is999 = answeredBy999(report, set);
    // As the acknowledgement lists them: one segment code per row and identifier, then the
    // element codes of that segment.
    for (std::size_t i = 0; i < set.errors.size();) {
      const ValidationError& first = set.errors[i];
      if (first.level == ErrorLevel::Set) {
        ++i;
        continue;
      }
      std::size_t end = i;
      std::string segmentCode;
      std::string elementCode;
      while (end < set.errors.size() && set.errors[end].row == first.row &&
             set.errors[end].segment == first.segment && set.errors[end].level != ErrorLevel::Set) {
        const ValidationError& error = set.errors[end];
        if (error.level == ErrorLevel::Segment && segmentCode.empty()) segmentCode = error.code;
        // As in a 997 the implementation codes of a 999 are not sent, and a code without a
        // text leaves the note of an earlier one.
        const bool sent = is999 || error.code.empty() || error.code.front() != 'I';
        if (error.level == ErrorLevel::Element && sent &&
            !x12::elementErrorText(error.code).empty()) {
          elementCode = error.code;
        }
        ++end;
      }
      i = end;
      const std::size_t row = find(first.row);
      if (row == 0) continue;
      if (segmentCode.empty()) segmentCode = "8";
      if (const std::string_view text = x12::segmentErrorText(segmentCode); !text.empty()) {
        marked.setSegmentErrorNote(row, std::string(text));
      }
      if (const std::string_view text = x12::elementErrorText(elementCode); !text.empty()) {
        marked.setElementErrorNote(row, std::string(text));
      }
      rows.push_back(row);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace

std::vector<std::size_t> markErrors(const ValidationReport& report,
                                    const std::vector<std::size_t>& chosen,
                                    x12::SegmentTable& marked, const x12::SegmentTable& whole) {
  if (&marked != &whole && marked.textStore() != whole.textStore()) return {};
  const RowFinder finder(marked, whole);
  return markRows(report, chosen, marked, [&](std::size_t row) { return finder.find(row); });
}

std::vector<std::size_t> markErrors(const ValidationReport& report,
                                    const std::vector<std::size_t>& chosen,
                                    x12::SegmentTable& marked,
                                    const std::vector<std::size_t>& rowOf) {
  return markRows(report, chosen, marked, [&](std::size_t row) {
    return row >= 1 && row <= rowOf.size() ? rowOf[row - 1] : std::size_t{0};
  });
}

std::vector<std::size_t> rowsByText(const x12::SegmentTable& marked,
                                    const x12::SegmentTable& whole) {
  std::vector<std::size_t> rowOf(whole.rowCount(), 0);
  std::size_t next = 1;  // the next row of `whole` a row of `marked` may be
  for (std::size_t row = 1; row <= marked.rowCount() && next <= whole.rowCount(); ++row) {
    const std::string_view text = marked.text(row);
    std::size_t candidate = next;
    while (candidate <= whole.rowCount() && whole.text(candidate) != text) ++candidate;
    if (candidate > whole.rowCount()) continue;  // a row of its own: the next one is tried
    rowOf[candidate - 1] = row;
    next = candidate + 1;
  }
  return rowOf;
}

}  // namespace vellumar::validation
