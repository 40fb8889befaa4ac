/*
 * Sends buffered text to stdout and errors to stderr. The first failed write is reported once and
 * remembered, after which further text is dropped; held output stays in its caller's string.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace vellumar::cli {

bool Output::flush() {
  if (m_held) return true;
  const bool wasOk = m_ok;
  if (!m_buffer->empty() && m_ok) {
    m_ok = std::fwrite(m_buffer->data(), 1, m_buffer->size(), stdout) == m_buffer->size();
  }
  m_buffer->clear();
  if (m_ok) m_ok = std::fflush(stdout) == 0;
  if (wasOk && !m_ok) printError(std::string("standard output: ") + std::strerror(errno));
  return m_ok;
}

Output& Output::writeBlock(std::string_view block) {
  if (m_held || block.size() < kWrittenAsItStands) return *this << block;
  // Flushing first keeps the order, as buffered text came before this block. After an earlier
  // failure it returns false and the block is skipped.
  if (flush() && std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) {
    m_ok = false;
    printError(std::string("standard output: ") + std::strerror(errno));
  }
  return *this;
}

void appendEscaped(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

void printError(std::string_view message) {
  // The length is passed because a view need not end in a null.
  std::fprintf(stderr, "vellumar: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace vellumar::cli
