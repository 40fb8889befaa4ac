#pragma once
// The control-character report of the file information scan: one line per byte below 32 with its
// offset, kept across scans, bounded so that a large file cannot fill memory with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vellumar::utilities {

class ControlReport {
 public:
  // Past this many lines, further control bytes are only counted, per character.
  static constexpr std::size_t kMaxLines = 10000;

  // CTLD47300D: notes a byte at a 0-based offset when its code is below 32.
  void add(unsigned char byte, std::uint64_t offset) {
    if (byte < 32) addControl(byte, offset);
  }
  // A byte known to be below 32. Past the line limit a file full of line breaks only counts
  // them, so that case is kept inline.
  void addControl(unsigned char byte, std::uint64_t offset) {
    if (m_lineCount >= kMaxLines) {
      ++m_beyond[byte];
      return;
    }
    addLine(byte, offset);
  }

  // "Character(" code "):Position(" offset ")" and CR LF per line; after the last line, one
  // "Character(" code "):More(" count ")" line per character counted beyond the limit.
  std::string text() const;

  std::size_t lineCount() const { return m_lineCount; }
  std::uint64_t countBeyondLimit(unsigned char byte) const {
    return byte < 32 ? m_beyond[byte] : 0;
  }

 private:
  void addLine(unsigned char byte, std::uint64_t offset);

  std::string m_lines;
  std::size_t m_lineCount = 0;
  std::array<std::uint64_t, 32> m_beyond{};
};

}  // namespace vellumar::utilities
