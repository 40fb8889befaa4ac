#include "output/pdf_text.h"

#include <charconv>

#include "shell/text_encoding.h"

namespace vellumar::output {
namespace {

// The WinAnsiEncoding byte of a character; '?' for one the encoding (or Courier) lacks.
unsigned char winAnsiByte(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<unsigned char>(code);
  if (code >= 0xA0 && code <= 0xFF) return static_cast<unsigned char>(code);
  // WinAnsiEncoding gives bytes 80 to 9F the characters Windows-1252 does, but for its five
  // undefined bytes, which stand for C1 controls (below 0x100) and so are never matched here.
  if (code >= 0x100) {
    for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
      if (shell::windows1252Character(static_cast<unsigned char>(byte)) == code) {
        return static_cast<unsigned char>(byte);
      }
    }
  }
  return '?';
}

void appendStringByte(std::string& out, unsigned char byte) {
  if (byte == '\\' || byte == '(' || byte == ')') {
    out += '\\';
    out += static_cast<char>(byte);
  } else if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    // Octal keeps the content stream plain ASCII.
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
  }
}

}  // namespace

void appendPdfString(std::string& out, std::string_view text) {
  if (shell::isAscii(text)) {
    for (const char c : text) appendStringByte(out, winAnsiByte(static_cast<unsigned char>(c)));
    return;
  }
  const std::string utf8 = shell::toUtf8(text);
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1F;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    appendStringByte(out, winAnsiByte(code));
    i += length;
  }
}

void appendPdfNumber(std::string& out, double value, int decimals) {
  char buffer[48];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  if (text == "-0") text = "0";
  out += text;
}

}  // namespace vellumar::output
