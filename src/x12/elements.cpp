/*
 * Splits segment text on a one-character separator and trims identifiers, returning views into the
 * caller's text rather than copies, so that text has to outlive the results.
 */
#include "x12/elements.h"

namespace vellumar::x12 {

std::string_view element(std::string_view text, std::size_t n, char separator) {
  // Segments are short, so a plain walk beats a library search per separator.
  const char* at = text.data();
  const char* end = at + text.size();
  for (std::size_t seen = 0; seen < n; ++seen) {
    while (at < end && *at != separator) ++at;
    // For "A*B" and n = 2 the walk passes one separator, then runs out here.
    if (at == end) return {};
    ++at;
  }
  const char* stop = at;
  while (stop < end && *stop != separator) ++stop;
  return {at, static_cast<std::size_t>(stop - at)};
}

std::size_t elementCount(std::string_view text, char separator) {
  std::size_t count = 1;
  if (text.empty()) return count;
  // The last character is left out, so "A*B*" gives 2 and "A*B*C" gives 3.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == separator) ++count;
  }
  return count;
}

std::string_view trimIdentifier(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r' ||
                                 text[begin] == '\n')) {
    ++begin;
  }
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

}  // namespace vellumar::x12
