#pragma once
// Recorded print jobs as text, for golden files of printed forms: one "page N" line per page,
// then one line per drawn text giving its grid line, column and text.

#include <cstdio>
#include <string>
#include <vector>

#include "ui/scripted_port.h"

namespace vellumar::testing {

inline std::vector<std::string> recordedPagesText(
    const std::vector<std::vector<ui::DrawnText>>& pages) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    lines.push_back("page " + std::to_string(p + 1));
    for (const ui::DrawnText& drawn : pages[p]) {
      char position[32];
      std::snprintf(position, sizeof position, "%5.2f %3d |", drawn.line, drawn.column);
      lines.push_back(position + drawn.text);
    }
  }
  return lines;
}

}  // namespace vellumar::testing
