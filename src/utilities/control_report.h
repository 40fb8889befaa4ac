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
  void addControl(unsigned char byte, std::uint64_t offset);

  // "Character(" code "):Position(" offset ")" and CR LF per line; after the last line, one
  // "Character(" code "):More(" count ")" line per character counted beyond the limit.
  std::string text() const;

  std::size_t lineCount() const { return m_lineCount; }
  std::uint64_t countBeyondLimit(unsigned char byte) const {
    return byte < 32 ? m_beyond[byte] : 0;
  }

 private:
  std::string m_lines;
  std::size_t m_lineCount = 0;
  std::array<std::uint64_t, 32> m_beyond{};
};

}  // namespace vellumar::utilities
