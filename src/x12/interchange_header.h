#pragma once
// Checks that a file starts with an interchange header (ISA) and reads its delimiters from the
// header's fixed byte positions. Every file error goes to the diagnostic trace; none stops work.

#include <cstdint>
#include <optional>
#include <string>

#include "x12/delimiters.h"

namespace vellumar::x12 {

// Byte offsets within the fixed-length ISA segment (106 bytes with its terminator).
inline constexpr std::uint64_t kIsaElementSeparatorOffset = 103;
inline constexpr std::uint64_t kIsaSubElementSeparatorOffset = 104;
inline constexpr std::uint64_t kIsaSegmentTerminatorOffset = 105;
inline constexpr std::uint64_t kIsaLength = 106;

// CTL39400AK: the first three bytes are "ISA" in any letter case.
bool startsWithIsa(const std::string& path);

// CTL39400AO: the first four bytes are "ISA " (a blank element separator).
bool declaresBlankSeparator(const std::string& path);

// CTL39400AJ: offset of the first "ISA" (any case) in the file; 0 when there is none.
std::uint64_t findIsaOffset(const std::string& path);
// The same search, telling "not found" apart from "found at offset 0".
std::optional<std::uint64_t> searchIsa(const std::string& path);

enum class DelimiterKind { SegmentTerminator = 1, ElementSeparator = 2, SubElementSeparator = 3 };

// CTL39400J: the byte at the kind's ISA position after isaOffset; a blank when it cannot be read.
char readDelimiter(const std::string& path, DelimiterKind kind, std::uint64_t isaOffset);

// The three delimiters read at their fixed positions, in the order terminator, element, sub-element.
Delimiters readDelimiters(const std::string& path, std::uint64_t isaOffset);

// The delimiters a load uses. A header whose element separator right after "ISA" differs from the
// one at the fixed position is not 106 bytes long; its delimiters are then found by counting the
// sixteen element separators of the header, and `note` says so.
struct HeaderDelimiters {
  Delimiters delimiters;
  std::string note;  // empty for a standard fixed-length header
};
HeaderDelimiters detectDelimiters(const std::string& path, std::uint64_t isaOffset);

}  // namespace vellumar::x12
