/*
 * Redraws a title and percentage over one stderr line, and erases it on close if it was drawn.
 */
#include "cli/terminal_meter.h"

#include <cstdio>

namespace vellumar::cli {

void TerminalMeter::open(std::string_view title, std::string_view) {
  m_title = title;
}

void TerminalMeter::setPercent(int percent) {
  std::fprintf(stderr, "\r%s  %3d%%", m_title.c_str(), percent);
  m_drawn = true;
}

void TerminalMeter::close() {
  // Returns to the line's start and clears to its end.
  if (m_drawn) std::fprintf(stderr, "\r\033[K");
  m_drawn = false;
}

}  // namespace vellumar::cli
