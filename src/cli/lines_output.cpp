#include "cli/lines_output.h"

#include <nlohmann/json.hpp>

#include "cli/json_text.h"

#include <vector>

namespace vellumar::cli {
namespace {

// Multi-line labels hold CR LF between their lines; the command line prints plain lines.
std::vector<std::string> plainRows(const std::vector<std::string>& rows) {
  std::vector<std::string> plain;
  for (const std::string& row : rows) {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = row.find("\r\n", start);
      plain.push_back(row.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
  }
  return plain;
}

}  // namespace

void writeLines(Output& out, const app::LinesPresenter& presenter, const std::string& heading,
                bool json) {
  const std::vector<std::string> below = plainRows(presenter.textBelow());
  if (json) {
    nlohmann::ordered_json object;
    if (!heading.empty()) object["pass"] = jsonText(heading);
    object["title"] = jsonText(presenter.title());
    std::vector<std::string> lines;
    lines.reserve(presenter.lineCount());
    for (std::size_t k = 1; k <= presenter.lineCount(); ++k) {
      lines.push_back(jsonText(presenter.line(k)));
    }
    object["lines"] = std::move(lines);
    object["summary"] = jsonTexts(below);
    out << dumpJson(object) << '\n';
    return;
  }
  if (!heading.empty()) out << "=== " << heading << " ===\n";
  out << presenter.title() << '\n';
  std::string line;
  for (std::size_t k = 1; k <= presenter.lineCount(); ++k) {
    line = presenter.line(k);
    line += '\n';
    out << line;
  }
  for (const std::string& row : below) out << row << '\n';
}

}  // namespace vellumar::cli
