/*
 * Turns a presenter into plain rows or one JSON object. Both forms start from the same header and
 * footer rows, split up front, and then read the presenter's lines by number from 1 to
 * lineCount(). The JSON form gathers the whole object before writing it; the plain form goes line
 * by line through the output's buffer.
 */
#include "cli/lines_output.h"

#include <nlohmann/json.hpp>

#include "cli/json_text.h"

#include <vector>

#include "app/segment_viewer_presenter.h"

namespace vellumar::cli {
namespace {

// Multi-line labels hold CR LF between their lines; the command line prints plain lines.
std::vector<std::string> plainRows(const std::vector<std::string>& rows) {
  std::vector<std::string> plain;
  for (const std::string& row : rows) {
    std::size_t start = 0;
    // A row "a\r\nb" gives "a" and "b". A row without CR LF passes whole, an empty row stays one
    // empty row, and a CR LF at the end adds an empty one.
    while (true) {
      const std::size_t end = row.find("\r\n", start);
      plain.push_back(row.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
  }
  return plain;
}

// A view's header block (the segment viewer's column header is left out, as it always was).
std::vector<std::string> headerRows(const app::LinesPresenter& presenter) {
  // The empty result also drops the list header in both output forms, since writeLines gives it
  // only together with header rows.
  if (dynamic_cast<const app::SegmentViewerPresenter*>(&presenter) != nullptr) return {};
  return plainRows(presenter.textAbove());
}

}  // namespace

void writeLines(Output& out, const app::LinesPresenter& presenter, const std::string& heading,
                bool json) {
  const std::vector<std::string> above = headerRows(presenter);
  const std::vector<std::string> below = plainRows(presenter.textBelow());
  if (json) {
    nlohmann::ordered_json object;
    // Keys without content are left out: no "pass" for an empty heading, and neither "header" nor
    // "listHeader" without header rows.
    if (!heading.empty()) object["pass"] = jsonText(heading);
    object["title"] = jsonText(presenter.title());
    if (!above.empty()) {
      object["header"] = jsonTexts(above);
      object["listHeader"] = jsonText(presenter.listHeader());
    }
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
  for (const std::string& row : above) out << row << '\n';
  // Under a header block the list's heading tells the two apart.
  if (!above.empty() && !presenter.listHeader().empty()) out << presenter.listHeader() << '\n';
  for (std::size_t k = 1; k <= presenter.lineCount(); ++k) {
    out.append([&](std::string& text) {
      presenter.appendLine(text, k);
      text += '\n';
    });
  }
  for (const std::string& row : below) out << row << '\n';
}

}  // namespace vellumar::cli
