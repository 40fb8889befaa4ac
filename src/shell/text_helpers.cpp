/*
 * Trims spaces and tests text byte by byte, independent of locale; the trims return views into the
 * caller's text, which must outlive them.
 */
#include "shell/text_helpers.h"

#include <algorithm>

namespace vellumar::shell {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of spaces alone ends here, since substr would throw when started at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view trimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
  // The first match ends the search, and an empty needle matches at the start of any non-empty
  // haystack.
  const auto hit = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                               [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
  return hit != haystack.end();
}

}  // namespace vellumar::shell
