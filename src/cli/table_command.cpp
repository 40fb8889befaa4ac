#include "cli/table_command.h"

#include "cli/chosen_tables.h"
#include "cli/commands.h"

#include <nlohmann/json.hpp>

#include "cli/json_text.h"
#include "cli/output.h"
#include "guides/guide_places.h"
#include "x12/item_numbering.h"
#include "x12/table_search.h"

namespace vellumar::cli {
namespace {

using x12::Column;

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

constexpr const char* kJsonNames[] = {"identifier",       "level",        "loop",
                                      "segmentError",     "elementError", "itemInSet",
                                      "filePosition",     "itemInFile",   "itemInInterchange",
                                      "billingProviders", "text"};

std::size_t itemCount(const x12::SegmentTable& table, const std::vector<std::size_t>& index) {
  // The index is {1} both for one item and for none: row 1 tells them apart.
  if (index.size() == 1 && (table.empty() || table.itemInFile(index[0]) != 1u)) return 0;
  return index.size();
}

}  // namespace

int printTable(const x12::SegmentTable& table, bool json) {
  Output out;
  std::string line;
  // JSON also carries each row's loop and segment name from its implementation guide.
  const guides::GuidePlaces places = json ? guides::GuidePlaces::of(table) : guides::GuidePlaces();
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    line.clear();
    if (json) {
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
  return out.flush() ? kSuccess : kFailure;
}

int printCount(const x12::SegmentTable& table, const std::vector<std::size_t>& itemStarts,
               bool json) {
  const std::size_t interchanges = x12::countExactly(table, "ISA");
  const std::size_t sets = x12::countExactly(table, "ST");
  const std::size_t items = itemCount(table, itemStarts);
  Output out;
  if (json) {
    nlohmann::ordered_json object{{"segments", table.rowCount()},
                                  {"interchanges", interchanges},
                                  {"sets", sets},
                                  {"items", items}};
    out << dumpJson(std::move(object)) << '\n';
  } else {
    out << std::to_string(table.rowCount()) << " segments, " << std::to_string(interchanges)
        << " interchanges, " << std::to_string(sets) << " sets, " << std::to_string(items)
        << " items\n";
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
  return runOnChosenTables(
      options.file, options.answers, services, Scope::WholeTable, [&](ChosenTable& chosen) -> int {
        // The whole table's items are numbered through the file, as the load flow indexed them.
        return printCount(chosen.context.table, chosen.context.itemStartIndex.get(), options.json);
      });
}

}  // namespace vellumar::cli
