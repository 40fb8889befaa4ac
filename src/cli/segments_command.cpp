/*
 * Shows a segment table as the segment viewer presents it, as a numbered dump of the file, or
 * through the viewer's own print path. The work runs inside the callback given to
 * runOnChosenTables. Acknowledgement marks go into the table first, so whichever route follows
 * reads the marked table; then printing takes precedence over the dump, and the dump over the view
 * on standard output.
 */
#include <nlohmann/json.hpp>

#include "app/segment_viewer_presenter.h"
#include "cli/acknowledgement.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"

#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "guides/guide_places.h"

namespace vellumar::cli {
namespace {

int printSegments(app::SegmentViewerPresenter& viewer, int view, bool json) {
  const x12::SegmentTable& table = viewer.table();
  // The view is set before the header and lines are read, so that both are taken in the same view.
  viewer.showView(view);
  Output out;
  const std::string summary = app::segmentSummaryLines(table);
  if (json) {
    using nlohmann::json;
    // The object is written piece by piece, with the brackets and commas placed here and the
    // strings going through dumpJson. A new key must therefore bring its own separator.
    out << "{\"view\":" << std::to_string(view)
        << ",\"header\":" << dumpJson(json(jsonText(viewer.header()))) << ",\"lines\":[";
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      // The comma goes before each row but the first: three rows give commas ahead of rows 2 and
      // 3, and an empty table gives a bare [].
      if (row > 1) out << ',';
      out << dumpJson(json(jsonText(viewer.line(row))));
    }
    // Each line's loop and segment name from its implementation guide, line by line.
    const guides::GuidePlaces places = guides::GuidePlaces::of(table);
    out << "],\"guideLoops\":[";
    // Runs over the same rows as the lines array, so the three arrays stay parallel: index 0 in
    // each belongs to row 1.
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      if (row > 1) out << ',';
      out << dumpJson(json(places.loopId(row)));
    }
    out << "],\"segmentNames\":[";
    for (std::size_t row = 1; row <= table.rowCount(); ++row) {
      if (row > 1) out << ',';
      out << dumpJson(json(places.segmentName(row)));
    }
    out << "],\"summary\":" << dumpJson(json(jsonText(summary))) << "}\n";
    return out.flush() ? kSuccess : kFailure;
  }
  out << viewer.header() << '\n';
  std::string line;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    line = viewer.line(row);
    line += '\n';
    out << line;
  }
  out << summary << '\n';
  return out.flush() ? kSuccess : kFailure;
}

// The numbered dump of the file's bytes with the table's error notes, as the file destination
// writes it.
int printDump(const std::string& file, const x12::SegmentTable& table, bool json) {
  // Goes back to the file on disk for its bytes, so this can fail even though the table was
  // loaded.
  const auto dump = app::segmentDumpOfFile(file, table);
  if (!dump) {
    printError(file + ": could not be read again");
    return kFailure;
  }
  const std::vector<std::string>& lines = *dump;
  Output out;
  if (json) {
    out << dumpJson(nlohmann::json{{"dump", jsonTexts(lines)}}) << '\n';
  } else {
    for (const std::string& line : lines) out << line << '\n';
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace

int runSegmentsCommand(const CommandOptions& options, const Services& services) {
  // The file itself is checked with the load; the acknowledgement is read too.
  if (!options.answers.printTo.empty() && !options.acknowledgement.empty()) {
    // The last argument is fixed to true where the report and validate commands pass the --yes
    // answer; this call is about the acknowledgement's path.
    if (const int refused =
            checkOutputTarget(options.answers.printTo, {options.acknowledgement}, true)) {
      return refused;
    }
  }
  return runOnChosenTables(
      options.file, options.answers, services, Scope::WholeTable,
      [&](ChosenTable& chosen) -> int {
        x12::SegmentTable& table = chosen.context.table;
        if (!options.acknowledgement.empty()) {
          const int marked = markWithAcknowledgement(options.acknowledgement, table, chosen.whole);
          if (marked != kSuccess) return marked;
        }
        if (!options.answers.printTo.empty()) {
          app::SegmentViewerPresenter viewer(chosen.port, table, chosen.context.filePath);
          viewer.print();
          return kSuccess;
        }
        if (options.dump) return printDump(chosen.context.filePath, table, options.json);
        app::SegmentViewerPresenter viewer(chosen.port, table, chosen.context.filePath);
        // A negative view counts as not chosen and becomes view 2, while 0 and above are passed on
        // as given.
        return printSegments(viewer, options.view < 0 ? 2 : options.view, options.json);
      },
      FileTable::Read);
}

}  // namespace vellumar::cli
