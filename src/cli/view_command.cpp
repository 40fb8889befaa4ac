#include "cli/view_command.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

#include "cli/claim_commands.h"
#include "cli/output.h"
#include "x12/file_reader.h"
#include "x12/segment_dump.h"
#include "x12/segment_view.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::cli {
namespace {

// One table the desktop would show, with the line naming it when the file offers several.
struct Pass {
  std::string heading;
  x12::SegmentTable table;
};

std::string setName(const x12::SegmentTable& table) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "ST") {
      return std::string(table.element(row, 1)) + " " + std::string(table.element(row, 2));
    }
  }
  return {};
}

// The passes of the load flow, every one of them, in the order the desktop offers them.
void forEachPass(x12::SegmentTable whole, const SelectionFlags& flags,
                 const std::function<void(Pass&)>& visit) {
  if (flags.interchange || flags.set || flags.merge) {
    Pass pass{{}, std::move(whole)};
    visit(pass);
    return;
  }
  const std::size_t interchanges = x12::countExactly(whole, "ISA");
  if (interchanges > 1) {
    for (std::size_t k = 1; k <= interchanges; ++k) {
      x12::SegmentTable interchange = x12::cutInterchange(whole, k);
      const std::size_t sets = x12::countExactly(interchange, "ST");
      for (std::size_t s = 1; s <= std::max<std::size_t>(sets, 1); ++s) {
        Pass pass{"Interchange " + std::to_string(k), sets > 1 ? x12::cutSet(interchange, s) : interchange};
        if (sets > 1) pass.heading += ", set " + std::to_string(s);
        pass.heading += ": " + setName(pass.table);
        visit(pass);
      }
    }
    return;
  }
  const std::size_t sets = x12::countExactly(whole, "ST");
  if (sets > 1) {
    for (std::size_t s = 1; s <= sets; ++s) {
      Pass pass{"Set " + std::to_string(s), x12::cutSet(whole, s)};
      pass.heading += ": " + setName(pass.table);
      visit(pass);
    }
    return;
  }
  Pass pass{{}, std::move(whole)};
  visit(pass);
}

// What a viewer shows, as lines: the claims listing for an 837, the segment viewer otherwise.
struct Shown {
  std::vector<std::string> lines;
  std::vector<std::string> summary;
};

bool isClaims(const x12::SegmentTable& table) {
  return setName(table).rfind("837", 0) == 0;
}

Shown show(const x12::SegmentTable& table) {
  Shown shown;
  if (isClaims(table)) {
    ListingText listing = claimsListingText(table);
    shown.lines = std::move(listing.lines);
    shown.summary = std::move(listing.summary);
    return shown;
  }
  shown.lines.reserve(table.rowCount());
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    shown.lines.push_back(x12::displayLine(table, row, x12::kInitialViewMode));
  }
  std::string summary = x12::segmentSummary(table.rowCount(), table.delimiters());
  std::size_t lineBreak = summary.find("\r\n");
  shown.summary.push_back(summary.substr(0, lineBreak));
  if (lineBreak != std::string::npos) shown.summary.push_back(summary.substr(lineBreak + 2));
  return shown;
}

int printToPdf(const ViewOptions& options, const Services& services,
               const x12::SegmentTable& table) {
  if (isClaims(table)) return printClaimsListing(table, options.printTo, services);
  if (!services.makePdfSink) {
    printError("--print-to: this build of vellumar has no PDF writer");
    return kFailure;
  }
  // The segment viewer prints the segment dump of the file.
  auto bytes = x12::readWholeFile(options.file);
  const auto lines =
      x12::segmentDumpLines(std::string_view(bytes->data(), bytes->size()), table);
  auto sink = services.makePdfSink(options.printTo, ui::Orientation::Portrait, ui::PageGrid{});
  if (!sink) {
    printError(options.printTo + ": cannot be written");
    return kFailure;
  }
  x12::printDumpPages(*sink, lines, options.file, x12::currentPrintStamp());
  return kSuccess;
}

}  // namespace

int runView(const ViewOptions& options, const Services& services) {
  if (options.selection.merge && options.selection.set) {
    printError("--merge and --set exclude each other");
    return kUsage;
  }
  LoadedSelection loaded = loadAndSelect(options.file, options.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;

  std::vector<Pass> passes;
  if (!options.printTo.empty()) {
    forEachPass(std::move(loaded.table), options.selection,
                [&](Pass& pass) { passes.push_back(std::move(pass)); });
    if (passes.size() != 1) {
      printError(options.file + ": holds " + std::to_string(passes.size()) +
                 " sets; choose one to print with --interchange, --set or --merge");
      return kUsage;
    }
    return printToPdf(options, services, passes.front().table);
  }

  Output out;
  forEachPass(std::move(loaded.table), options.selection, [&](Pass& pass) {
    Shown shown = show(pass.table);
    if (options.json) {
      nlohmann::ordered_json object;
      if (!pass.heading.empty()) object["pass"] = pass.heading;
      object["lines"] = shown.lines;
      object["summary"] = shown.summary;
      out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
      return;
    }
    if (!pass.heading.empty()) out << "=== " << pass.heading << " ===\n";
    for (const auto& line : shown.lines) out << line << '\n';
    for (const auto& line : shown.summary) out << line << '\n';
  });
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
