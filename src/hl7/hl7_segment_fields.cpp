/*
 * Cuts text at the first character of a separator, searching from piece to piece; the result is a
 * view into the caller's text and lives only as long as that does.
 */
#include "hl7/hl7_segment_fields.h"

#include <algorithm>

namespace vellumar::hl7 {

std::string_view fieldPiece(std::string_view text, std::size_t p, std::string_view separator) {
  if (p == 0) return {};
  if (separator.empty()) return p == 1 ? text : std::string_view();
  const char mark = separator.front();
  std::size_t start = 0;
  for (std::size_t piece = 1; piece < p; ++piece) {
    std::size_t next = text.find(mark, start);
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  // Neighbouring separators give an empty piece: in "A||B" piece 2 starts at 2 and ends at 2.
  std::size_t end = text.find(mark, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t separatorCount(std::string_view text, std::string_view separator) {
  if (separator.empty()) return 0;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator.front()));
}

}  // namespace vellumar::hl7
