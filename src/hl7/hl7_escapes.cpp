#include "hl7/hl7_escapes.h"

#include <charconv>

namespace vellumar::hl7 {
namespace {

// The bytes of \Xhh..\ ; false when the digits are not whole hexadecimal pairs.
bool appendHexBytes(std::string& out, std::string_view digits) {
  if (digits.empty() || digits.size() % 2 != 0) return false;
  std::string bytes;
  for (std::size_t k = 0; k < digits.size(); k += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data() + k, digits.data() + k + 2, value, 16);
    if (error != std::errc() || end != digits.data() + k + 2) return false;
    bytes.push_back(static_cast<char>(value));
  }
  out += bytes;
  return true;
}

// What one sequence's text (between the escape characters) stands for; false when unknown.
bool appendSequence(std::string& out, std::string_view sequence, const Hl7Delimiters& delimiters) {
  if (sequence.size() == 1) {
    switch (sequence[0]) {
      case 'F':
        out += delimiters.field;
        return true;
      case 'S':
        out += delimiters.component;
        return true;
      case 'T':
        out += delimiters.subcomponent;
        return true;
      case 'R':
        out += delimiters.repetition;
        return true;
      case 'E':
        out += delimiters.escape;
        return true;
      case 'H':
      case 'N':
        return true;  // highlighting on and off
      default:
        return false;
    }
  }
  if (sequence.front() == 'X') return appendHexBytes(out, sequence.substr(1));
  if (sequence == ".br") {
    out += '\n';
    return true;
  }
  // The other formatting commands (.sp, .in, .ti, .sk, .ce, .fi, .nf) lay text out; a list
  // shows none of that.
  if (sequence.size() >= 3 && sequence.front() == '.') return true;
  return false;
}

}  // namespace

bool hasEscapes(std::string_view text, const Hl7Delimiters& delimiters) {
  return !delimiters.escape.empty() && text.find(delimiters.escape.front()) != text.npos;
}

std::string decodeEscapes(std::string_view text, const Hl7Delimiters& delimiters) {
  if (!hasEscapes(text, delimiters)) return std::string(text);
  const char escape = delimiters.escape.front();
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(escape, at);
    if (open == text.npos) break;
    out.append(text.substr(at, open - at));
    const std::size_t close = text.find(escape, open + 1);
    if (close == text.npos) {
      at = open;
      break;
    }
    const std::string_view sequence = text.substr(open + 1, close - open - 1);
    if (sequence.empty() || !appendSequence(out, sequence, delimiters)) {
      out.append(text.substr(open, close - open + 1));  // a sequence we do not know stays
    }
    at = close + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace vellumar::hl7
