#pragma once
// Writing the command line's results: buffered data on stdout, one-line errors on stderr.

#include <cstdio>
#include <string>
#include <string_view>

namespace vellumar::cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2, kNotX12 = 3 };

// Buffers stdout writes in large blocks; big tables print millions of lines.
class Output {
 public:
  Output() : m_buffer(&m_own) { m_own.reserve(kFlushAt + 4096); }
  // Collects the text in `held` instead: one pass's text while passes run side by side.
  explicit Output(std::string& held) : m_buffer(&held), m_held(true) {}
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Output& operator<<(std::string_view text) {
    m_buffer->append(text);
    if (m_buffer->size() >= kFlushAt) flush();
    return *this;
  }
  Output& operator<<(char c) {
    m_buffer->push_back(c);
    return *this;
  }
  // Text that `write` appends to the buffer it is given, so that nothing is copied on the way.
  template <typename Write>
  Output& append(Write&& write) {
    write(*m_buffer);
    if (m_buffer->size() >= kFlushAt) flush();
    return *this;
  }
  // A large block written as it stands after what is buffered, without a copy into the buffer.
  Output& writeBlock(std::string_view block);
  // False once a write failed (a closed pipe, a full disk); held text is never written.
  bool flush();

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  // A block this long is written without a copy: one write call costs less than the copy.
  static constexpr std::size_t kWrittenAsItStands = 1 << 16;
  std::string m_own;
  std::string* m_buffer;
  bool m_held = false;
  bool m_ok = true;
};

// A value in a tab-separated column: tab as \t, backslash as \\, line breaks as \r and \n.
void appendEscaped(std::string& out, std::string_view value);

// "vellumar: " + message on stderr.
void printError(std::string_view message);

}  // namespace vellumar::cli
