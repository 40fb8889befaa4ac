#include "cli/lines_output.h"

#include <nlohmann/json.hpp>

#include "cli/json_text.h"

#include <algorithm>
#include <vector>

#include "app/segment_viewer_presenter.h"
#include "shell/ordered_blocks.h"
#include "shell/parallel_parts.h"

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

void appendLines(std::string& text, const app::LinesPresenter& presenter, std::size_t first,
                 std::size_t last) {
  for (std::size_t k = first; k <= last; ++k) {
    presenter.appendLine(text, k);
    text += '\n';
  }
}

// The list's lines one after the other. A long list whose lines may be read at once is made in
// blocks on the machine's threads and written in order.
void writeNumberedLines(Output& out, const app::LinesPresenter& presenter) {
  // Blocks of a few hundred kilobytes: each worker holds two at once, and on many threads blocks
  // of megabytes would hold a tenth of a large file's size in memory.
  constexpr std::size_t kLinesInABlock = 1 << 12;
  constexpr std::size_t kLinesWorthAWorker = 1 << 15;
  const std::size_t count = presenter.lineCount();
  const unsigned workers =
      presenter.linesReadConcurrently() ? shell::partCount(count, kLinesWorthAWorker) : 1;
  if (workers == 1) {
    for (std::size_t k = 1; k <= count; ++k) {
      out.append([&](std::string& text) {
        presenter.appendLine(text, k);
        text += '\n';
      });
    }
    return;
  }
  shell::makeInOrder((count + kLinesInABlock - 1) / kLinesInABlock, workers,
                     [&](std::size_t b, unsigned, std::string& text) {
                       const std::size_t first = b * kLinesInABlock + 1;
                       appendLines(text, presenter, first,
                                   std::min(count, first + kLinesInABlock - 1));
                     },
                     [&](std::size_t, std::string& text) { out.writeBlock(text); });
}

}  // namespace

void writeLines(Output& out, const app::LinesPresenter& presenter, const std::string& heading,
                bool json) {
  const std::vector<std::string> above = headerRows(presenter);
  const std::vector<std::string> below = plainRows(presenter.textBelow());
  if (json) {
    nlohmann::ordered_json object;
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
  writeNumberedLines(out, presenter);
  for (const std::string& row : below) out << row << '\n';
}

}  // namespace vellumar::cli
