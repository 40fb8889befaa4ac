#pragma once
// What every PDF the program writes shares: its strings in WinAnsiEncoding for the standard
// fonts, and numbers written the same way whatever the locale.

#include <string>
#include <string_view>

namespace vellumar::output {

// The text as the body of a PDF string (between its parentheses) in WinAnsiEncoding; a character
// the encoding lacks becomes "?". The program's text is UTF-8 or Windows-1252, settled byte by
// byte as the screens do.
void appendPdfString(std::string& out, std::string_view text);

// A number with at most `decimals` decimals and no trailing zeros.
void appendPdfNumber(std::string& out, double value, int decimals = 2);

}  // namespace vellumar::output
