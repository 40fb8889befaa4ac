#pragma once
// Between a presenter's numbers (lines from 1, children from 0, counts; all std::size_t) and a Qt
// model's rows (an int from 0): one place for the conversions. A number past what an int holds
// becomes the largest int, a row that no list shows.

#include <cstddef>
#include <limits>

namespace vellumar::ui::qt {

// A count of lines or children as a model's row count.
inline int rowCountOf(std::size_t count) {
  constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<int>::max());
  return count > kLargest ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

// A child's index (from 0) and its row.
inline int rowOfIndex(std::size_t index) {
  return rowCountOf(index);
}
inline std::size_t indexOfRow(int row) {
  return row < 0 ? 0 : static_cast<std::size_t>(row);
}

// A line (from 1) and its row.
inline int rowOfLine(std::size_t line) {
  return rowOfIndex(line - 1);
}
inline std::size_t lineOfRow(int row) {
  return indexOfRow(row) + 1;
}

}  // namespace vellumar::ui::qt
