#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "app/file_information_presenter.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "shell/text_encoding.h"
#include "utilities/control_report.h"
#include "x12/interchange_header.h"

namespace vellumar::cli {
namespace {

using utilities::InformationTree;

// Visits the tree in display order with each node's depth (the root 0), without recursion.
template <typename Visit>
void walkTree(const InformationTree& tree, Visit visit) {
  std::vector<std::pair<InformationTree::NodeId, std::size_t>> pending{{InformationTree::kRoot, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    visit(node, depth);
    for (std::size_t k = tree.childCount(node); k > 0; --k) {
      pending.emplace_back(tree.childAt(node, k - 1), depth + 1);
    }
  }
}

// The report's lines end with CR LF, as the window shows them; printed, each is one line.
std::vector<std::string> reportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    lines.push_back(report.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void writeJson(Output& out, const utilities::FileInformation& information,
               const std::string& report) {
  nlohmann::ordered_json tree = nlohmann::ordered_json::array();
  walkTree(information.tree, [&](InformationTree::NodeId node, std::size_t depth) {
    tree.push_back({{"level", depth}, {"text", shell::toUtf8(information.tree.text(node))}});
  });
  nlohmann::ordered_json object{{"batches", information.setCount},
                                {"claims", information.claimCount},
                                {"claimsTotal", information.claimsTotal},
                                {"remittances", information.remittanceCount},
                                {"remittanceTotal", information.remittanceTotal},
                                {"serviceLineCount", information.serviceLineCount},
                                {"serviceLineTotal", information.serviceLineTotal},
                                {"tree", std::move(tree)},
                                {"controlCharacters", reportLines(report)}};
  out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void writeText(Output& out, const utilities::FileInformation& information,
               const std::string& report) {
  for (const auto& [caption, value] : app::informationValues(&information)) {
    out << caption << value << '\n';
  }
  out << "Tree:\n";
  std::string line;
  walkTree(information.tree, [&](InformationTree::NodeId node, std::size_t depth) {
    line.assign(2 * depth, ' ');
    // A claim's first field keeps the line break read before its identifier; one node, one line.
    appendEscaped(line, information.tree.text(node));
    line += '\n';
    out << line;
  });
  out << "Control characters:\n";
  for (const std::string& row : reportLines(report)) out << row << '\n';
}

}  // namespace

int runInfoCommand(const CommandOptions& options, const Services& services) {
  if (!checkReadableFile(options.file)) return kFailure;
  if (!x12::startsWithIsa(options.file) || x12::detectDelimiters(options.file, 0).refused()) {
    printError(options.file + ": does not begin with an ISA interchange header; not an X12 file");
    return kNotX12;
  }
  CliPort port(options.answers, services);
  utilities::ControlReport report;
  app::FileInformationPresenter presenter(port, report);
  presenter.scan(options.file);
  const utilities::FileInformation& information = *presenter.information();
  if (information.status == utilities::ScanStatus::ReadFailed) {
    printError(options.file + ": could not be read to its end");
    return kFailure;
  }
  Output out;
  const std::string reportText = presenter.reportText();
  if (options.json) {
    writeJson(out, information, reportText);
  } else {
    writeText(out, information, reportText);
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
