#include "cli/segments_command.h"

#include <nlohmann/json.hpp>

#include "cli/output.h"
#include "x12/segment_view.h"

namespace vellumar::cli {
namespace {

// The summary label holds a CR LF between its two lines; the command line prints plain lines.
std::string summaryLines(const x12::SegmentTable& table) {
  std::string summary = x12::segmentSummary(table.rowCount(), table.delimiters());
  std::string lines;
  for (char c : summary) {
    if (c != '\r') lines += c;
  }
  return lines;
}

}  // namespace

int printSegments(const x12::SegmentTable& table, int view, bool json) {
  Output out;
  const std::string summary = summaryLines(table);
  if (json) {
    using nlohmann::json;
    out << "{\"view\":" << std::to_string(view) << ",\"header\":"
        << json(std::string(x12::viewHeader(view))).dump() << ",\"lines\":[";
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      if (row > 1) out << ',';
      out << json(x12::displayLine(table, row, view)).dump(-1, ' ', false,
                                                            json::error_handler_t::replace);
    }
    out << "],\"summary\":" << json(summary).dump() << "}\n";
    return out.flush() ? kSuccess : kFailure;
  }
  out << x12::viewHeader(view) << '\n';
  std::string line;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    line = x12::displayLine(table, row, view);
    line += '\n';
    out << line;
  }
  out << summary << '\n';
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
