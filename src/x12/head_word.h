#pragma once
// The first bytes of a segment as one machine word, so the per-segment rules compare prefixes
// with a mask and an integer compare instead of string routines.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vellumar::x12 {

using HeadWord = std::uint64_t;  // byte i of the text in bits 8i..8i+7, zero past the text's end

constexpr HeadWord prefixMask(std::size_t length) {
  return length >= 8 ? ~HeadWord{0} : (HeadWord{1} << (8 * length)) - 1;
}

// A literal prefix (at most eight characters) as a word and a mask, made at compile time.
struct Prefix {
  consteval Prefix(const char* letters) {  // NOLINT: implicit on purpose, for literals
    std::size_t length = 0;
    while (letters[length] != '\0' && length < 8) {
      word |= static_cast<HeadWord>(static_cast<unsigned char>(letters[length])) << (8 * length);
      ++length;
    }
    mask = prefixMask(length);
  }
  HeadWord word = 0;
  HeadWord mask = 0;
};

// Whether the text of `head` begins with `prefix`.
constexpr bool headBegins(HeadWord head, Prefix prefix) {
  return (head & prefix.mask) == prefix.word;
}

// Whether the text of `head` is exactly `prefix`.
constexpr bool headIs(HeadWord head, Prefix prefix) {
  return head == prefix.word;
}

// The word of `text`; `readable` is how many bytes from text.data() may be read (at least the
// text's size), which lets a text inside a larger buffer be loaded in one go.
inline HeadWord headWord(std::string_view text, std::size_t readable) {
  if constexpr (std::endian::native == std::endian::little) {
    if (readable >= 8) {
      HeadWord word;
      std::memcpy(&word, text.data(), 8);
      return word & prefixMask(text.size());
    }
  }
  HeadWord word = 0;
  for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
    word |= static_cast<HeadWord>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return word;
}

inline HeadWord headWord(std::string_view text) {
  return headWord(text, text.size());
}

}  // namespace vellumar::x12
