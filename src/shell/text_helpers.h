#pragma once
// The small tests and trims on ASCII text that every folder needs: one implementation of each,
// shared by the settings files, the segment table and the domain folders above it.

#include <string_view>

namespace vellumar::shell {

// Whether `text` starts with `prefix` (bytes compared as they stand).
inline bool beginsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Text without its leading and trailing blanks (spaces only; tabs stay).
std::string_view trimBlanks(std::string_view text);

// Text without its trailing blanks, as a search dialog hands its text on.
std::string_view trimTrailingBlanks(std::string_view text);

// Whether the text is not empty and holds nothing but the digits 0-9.
bool allDigits(std::string_view text);

// Whether `haystack` holds `needle`, ASCII letters compared without regard to case.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

}  // namespace vellumar::shell
