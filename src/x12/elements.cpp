#include "x12/elements.h"

#include <cstring>

namespace vellumar::x12 {

std::string_view element(std::string_view text, std::size_t n, char separator) {
  std::size_t begin = 0;
  for (std::size_t seen = 0; seen < n; ++seen) {
    const void* hit = std::memchr(text.data() + begin, separator, text.size() - begin);
    if (hit == nullptr) return {};
    begin = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
  }
  const void* next = std::memchr(text.data() + begin, separator, text.size() - begin);
  std::size_t end = next == nullptr
                        ? text.size()
                        : static_cast<std::size_t>(static_cast<const char*>(next) - text.data());
  return text.substr(begin, end - begin);
}

std::size_t elementCount(std::string_view text, char separator) {
  std::size_t count = 1;
  if (text.empty()) return count;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == separator) ++count;
  }
  return count;
}

std::string_view trimIdentifier(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() &&
         (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r' || text[begin] == '\n')) {
    ++begin;
  }
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

}  // namespace vellumar::x12
