/*
 * Formats the report: a line per noted byte, then totals for those past the limit.
 */
#include "utilities/control_report.h"

namespace vellumar::utilities {

void ControlReport::addLine(unsigned char byte, std::uint64_t offset) {
  m_lines += "Character(";
  m_lines += std::to_string(byte);
  m_lines += "):Position(";
  m_lines += std::to_string(offset);
  m_lines += ")\r\n";
  ++m_lineCount;
}

std::string ControlReport::text() const {
  std::string text = m_lines;
  // Goes by ascending code: 10003 line feeds alone give 10000 lines, then "Character(10):More(3)".
  for (std::size_t code = 0; code < m_beyond.size(); ++code) {
    if (m_beyond[code] == 0) continue;
    text +=
        "Character(" + std::to_string(code) + "):More(" + std::to_string(m_beyond[code]) + ")\r\n";
  }
  return text;
}

}  // namespace vellumar::utilities
