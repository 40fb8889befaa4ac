#include "app/workbench_panes.h"

#include <algorithm>

namespace vellumar::app {

namespace {

// How much of the segment before the part a window keeps in view.
constexpr std::size_t kLeadBytes = 256;

}  // namespace

RawWindow rawWindow(std::size_t size, std::size_t offset, std::size_t limit) {
  if (size <= limit) return {0, size};
  const std::size_t begin = offset < limit - kLeadBytes ? 0 : std::min(offset, size) - kLeadBytes;
  return {begin, std::min(size, begin + limit)};
}

std::string cutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::string cut(text.substr(0, limit));
  cut += " ...";
  return cut;
}

}  // namespace vellumar::app
