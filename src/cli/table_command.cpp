/*
 * Prints a segment table row by row, or its four counts, as plain text or JSON. Both commands ask
 * runOnChosenTables for the whole table and do their printing in its callback. The text and JSON
 * rows draw on one list of columns, so they carry the same cells in the same order; JSON adds two
 * names looked up in the implementation guide.
 */
#include "cli/table_command.h"

#include "cli/chosen_tables.h"
#include "cli/commands.h"

#include <nlohmann/json.hpp>

#include "cli/json_text.h"
#include "cli/output.h"
#include "guides/guide_places.h"

namespace vellumar::cli {
namespace {

using x12::Column;

// The order here is the order of the tab-separated cells after the row number, and each entry
// pairs by index with kJsonNames. Adding, removing or moving a column needs the same change there,
// and shifts the cells for whoever reads the text form.
constexpr Column kTableColumns[] = {Column::Identifier,
                                    Column::Level,
                                    Column::LoopLabel,
                                    Column::SegmentErrorNote,
                                    Column::ElementErrorNote,
                                    Column::ItemInSet,
                                    Column::FilePosition,
                                    Column::ItemInFile,
                                    Column::ItemInInterchange,
                                    Column::BillingProviderCount,
                                    Column::Text};

// Must hold as many names as kTableColumns has columns, 11 now: the row loop takes its bound from
// kTableColumns and indexes this array with it. For example, index 2 gives Column::LoopLabel the
// key "loop".
constexpr const char* kJsonNames[] = {"identifier",       "level",        "loop",
                                      "segmentError",     "elementError", "itemInSet",
                                      "filePosition",     "itemInFile",   "itemInInterchange",
                                      "billingProviders", "text"};

}  // namespace

// Rows are numbered from 1, in the table and in the output alike. An empty table prints nothing in
// either form, because JSON here is one object per line with no array around them.
int printTable(const x12::SegmentTable& table, bool json) {
  Output out;
  std::string line;
  // JSON also carries each row's loop and segment name from its implementation guide.
  const guides::GuidePlaces places = json ? guides::GuidePlaces::of(table) : guides::GuidePlaces();
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    // One string serves all rows; clearing it keeps the previous row's text out of this one.
    line.clear();
    if (json) {
      // The ordered type keeps keys as inserted: row, the 11 columns, then guideLoop and
      // segmentName.
      nlohmann::ordered_json object;
      object["row"] = row;
      for (std::size_t i = 0; i < std::size(kTableColumns); ++i) {
        object[kJsonNames[i]] = jsonText(table.columnText(row, kTableColumns[i]));
      }
      object["guideLoop"] = places.loopId(row);
      object["segmentName"] = places.segmentName(row);
      line = dumpJson(object);
    } else {
      line = std::to_string(row);
      for (Column column : kTableColumns) {
        line += '\t';
        appendEscaped(line, table.columnText(row, column));
      }
    }
    line += '\n';
    out << line;
  }
  // Success is decided at the flush, so output that could not be written ends in kFailure.
  return out.flush() ? kSuccess : kFailure;
}

// The text form has fixed wording, with plurals even for a count of one, as in "1 segments, 1
// interchanges, 1 sets, 1 items".
int printCount(const app::TableCounts& counts, bool json) {
  Output out;
  if (json) {
    nlohmann::ordered_json object{{"segments", counts.segments},
                                  {"interchanges", counts.interchanges},
                                  {"sets", counts.sets},
                                  {"items", counts.items}};
    out << dumpJson(std::move(object)) << '\n';
  } else {
    out << std::to_string(counts.segments) << " segments, " << std::to_string(counts.interchanges)
        << " interchanges, " << std::to_string(counts.sets) << " sets, "
        << std::to_string(counts.items) << " items\n";
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli

namespace vellumar::cli {

int runTableCommand(const CommandOptions& options, const Services& services) {
  return runOnChosenTables(
      options.file, options.answers, services, Scope::WholeTable,
      [&](ChosenTable& chosen) -> int { return printTable(chosen.context.table, options.json); });
}

int runCountCommand(const CommandOptions& options, const Services& services) {
  return runOnChosenTables(options.file, options.answers, services, Scope::WholeTable,
                           [&](ChosenTable& chosen) -> int {
                             // The whole table's items are numbered through the file, as the load
                             // flow indexed them.
                             return printCount(app::tableCounts(chosen.context), options.json);
                           });
}

}  // namespace vellumar::cli
