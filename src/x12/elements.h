#pragma once
// Element access on a segment's text: the same rule splits elements and composite components.

#include <cstddef>
#include <string_view>

#include "shell/text_helpers.h"

namespace vellumar::x12 {

// CTL39400G: the text between separator n and separator n + 1 (or the end); empty when the text
// has fewer than n separators. n = 0 gives the text before the first separator.
std::string_view element(std::string_view text, std::size_t n, char separator);

// CTL39400F: 1 + the separators among every character of the text but its last.
std::size_t elementCount(std::string_view text, char separator);

// Blanks, tabs and line breaks before, blanks after: how an identifier is trimmed.
std::string_view trimIdentifier(std::string_view text);

// The program's one prefix test, named here for the many readers of segment texts.
using shell::beginsWith;

}  // namespace vellumar::x12
