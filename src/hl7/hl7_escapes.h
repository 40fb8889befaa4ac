#pragma once
// HL7 escape sequences decoded into the text they stand for: the delimiters (\F\ \S\ \T\ \R\ \E\),
// bytes given in hexadecimal (\Xhh..\) and line breaks (\.br\).

#include <string>
#include <string_view>

#include "hl7/hl7_file.h"

namespace vellumar::hl7 {

// Whether the text holds the escape character at all; most values do not.
bool hasEscapes(std::string_view text, const Hl7Delimiters& delimiters);

// The text with its escape sequences decoded. Highlighting (\H\, \N\) and the formatting commands
// other than line breaks are dropped; a sequence we do not know, or one that never ends, is kept
// as it stands.
std::string decodeEscapes(std::string_view text, const Hl7Delimiters& delimiters);

}  // namespace vellumar::hl7
