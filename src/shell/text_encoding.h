#pragma once
// One rule for showing file text (X12 and HL7) as UTF-8: valid UTF-8 passes through unchanged and
// every other byte is read as Windows-1252, so no byte of a file becomes a replacement character.

#include <string>
#include <string_view>

namespace vellumar::shell {

// The character a byte stands for in Windows-1252; the five undefined bytes (81, 8D, 8F, 90, 9D)
// as the C1 controls of the same value.
char32_t windows1252Character(unsigned char byte);

// True when every byte is below 0x80.
bool isAscii(std::string_view bytes);

// The text as UTF-8: well-formed UTF-8 sequences are kept; any other byte is taken as
// Windows-1252, its five undefined bytes (81, 8D, 8F, 90, 9D) as the C1 controls of the same value.
std::string toUtf8(std::string_view bytes);

}  // namespace vellumar::shell
