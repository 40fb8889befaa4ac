/*
 * Formats one element of a segment as a display line, counting the components in its text to
 * decide whether a count goes before it.
 */
#include "x12/element_list.h"

#include <algorithm>

#include "x12/elements.h"

namespace vellumar::x12 {

std::size_t componentCount(std::string_view element, char subElementSeparator) {
  // Taking end() - 1 below needs at least one character. The last character is not tested, so
  // "A:B" gives 2 components but "A:" gives 1.
  if (element.empty()) return 1;
  return 1 + static_cast<std::size_t>(
                 std::count(element.begin(), element.end() - 1, subElementSeparator));
}

std::string elementLine(std::string_view segmentText, std::size_t n, const Delimiters& delimiters) {
  std::string number = std::to_string(n);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  const std::string_view value = element(segmentText, n, delimiters.elementSeparator);
  std::string line = "Element " + number + " = ";
  const std::size_t components = componentCount(value, delimiters.subElementSeparator);
  if (components > 1) line += std::to_string(components) + " Subelements ";
  line += value;
  return line;
}

}  // namespace vellumar::x12
