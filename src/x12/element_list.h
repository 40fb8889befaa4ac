#pragma once
// The element list of one segment: one line per element after the identifier, composite elements
// with their component count.

#include <cstddef>
#include <string>
#include <string_view>

#include "x12/delimiters.h"

namespace vellumar::x12 {

// Components of an element: 1 + the sub-element separators among all its characters but the last.
std::size_t componentCount(std::string_view element, char subElementSeparator);

// CTL39401A: "Element " + n in two characters + " = " + the element; a composite element shows
// its component count and " Subelements " before its text.
std::string elementLine(std::string_view segmentText, std::size_t n, const Delimiters& delimiters);

}  // namespace vellumar::x12
