// explain: every segment of a table with its place in its implementation guide, as text or JSON.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/explain_json.h"
#include "cli/output.h"
#include "guides/guide_places.h"
#include "guides/places_on_demand.h"
#include "guides/segment_elements.h"
#include "shell/ordered_blocks.h"
#include "shell/parallel_parts.h"
#include "x12/segment_table.h"

namespace vellumar::cli {
namespace {

// Rows a block of output covers: blocks of a few megabytes, whose memory the next block reuses.
constexpr std::size_t kRowsInABlock = 8192;
// JSON's rows are longer: blocks of some hundred kilobytes stay in a core's cache.
constexpr std::size_t kJsonRowsInABlock = 4096;

struct RowNames {
  std::string_view loop;
  std::string_view loopName;
  std::string_view name;
  std::optional<guides::SegmentDef> segment;
};

RowNames namesOf(const guides::GuidePlaces& places, std::size_t row) {
  RowNames names;
  if (const guides::NodeId loop = places.loop(row); loop != guides::kNoNode) {
    const guides::LoopDef def = guides::Node(loop).loop();
    names.loop = def.id();
    names.loopName = def.name();
  }
  if (const guides::NodeId segment = places.segment(row); segment != guides::kNoNode) {
    names.segment = guides::Node(segment).segment();
    names.name = names.segment->name();
  }
  return names;
}

// Text: the row, identifier, loop, loop name and segment name on one line; then each element
// with a value on a line of its own, indented by a tab: reference, name, value, meaning.
void appendTextRow(std::string& out, const x12::SegmentTable& table, std::size_t row,
                   const guides::GuidePlaces& places) {
  const RowNames names = namesOf(places, row);
  const std::string_view id = table.identifier(row);
  out += std::to_string(row);
  for (std::string_view column : {id, names.loop, names.loopName, names.name}) {
    out += '\t';
    appendEscaped(out, column);
  }
  out += '\n';
  guides::forEachElement(
      id, table.text(row), table.delimiters(), names.segment, [&](const guides::ElementItem& item) {
        if (item.value.empty()) return;
        for (std::string_view column : {item.ref, item.name, item.value, item.meaning}) {
          out += '\t';
          appendEscaped(out, column);
        }
        out += '\n';
      });
}

// The notes of sets whose guide is a near one, or none, each distinct one once.
void printNotes(const std::string& file,
                const std::vector<std::pair<std::size_t, std::string>>& notes) {
  std::set<std::string_view> told;
  for (const auto& [row, note] : notes) {
    if (!told.insert(note).second) continue;
    printError(file + ": " + note + " (row " + std::to_string(row) + ")");
  }
}

int explainTable(const std::string& file, const x12::SegmentTable& table, std::size_t onlyRow,
                 bool json, Output& out) {
  const std::size_t rows = table.rowCount();
  if (onlyRow > rows) {
    printError(file + ": --row " + std::to_string(onlyRow) + " is beyond the table's " +
               std::to_string(rows) + " rows");
    return kUsage;
  }
  const std::size_t first = onlyRow == 0 ? 1 : onlyRow;
  const std::size_t last = onlyRow == 0 ? rows : onlyRow;
  const std::size_t count = rows == 0 ? 0 : last - first + 1;
  if (json) {
    printNotes(file, guides::GuidePlaces::notesOf(table));
    // The walk goes stretch by stretch beside the writing, so no place of the whole table is kept.
    const unsigned workers = shell::partCount(count, kJsonRowsInABlock);
    guides::PlacesOnDemand places(table, first, last, workers);
    const ExplainJson writer(table);
    out << "{\"segments\":[";
    shell::makeBlocksInOrder<shell::ByteBlock>(
        (count + kJsonRowsInABlock - 1) / kJsonRowsInABlock, workers,
        [&](std::size_t k, unsigned, shell::ByteBlock& block) {
          const std::size_t from = first + k * kJsonRowsInABlock;
          places.forRows(from, std::min(last, from + kJsonRowsInABlock - 1),
                         [&](std::size_t a, std::size_t b, const guides::GuidePlaces& walked) {
                           writer.appendRows(block, a, b, first, walked);
                         });
        },
        [&](std::size_t, shell::ByteBlock& block) { out.writeBlock(block.view()); });
    out << "]}\n";
    return out.flush() ? kSuccess : kFailure;
  }
  const guides::GuidePlaces places = guides::GuidePlaces::of(table);
  printNotes(file, places.notes());
  const std::size_t blocks = (count + kRowsInABlock - 1) / kRowsInABlock;
  shell::makeInOrder(
      blocks, shell::partCount(count, kRowsInABlock),
      [&](std::size_t k, unsigned, std::string& text) {
        const std::size_t from = first + k * kRowsInABlock;
        const std::size_t to = std::min(last, from + kRowsInABlock - 1);
        for (std::size_t row = from; row <= to; ++row) appendTextRow(text, table, row, places);
      },
      [&](std::size_t, std::string& text) { out.writeBlock(text); });
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace

int runExplainCommand(const CommandOptions& options, const Services& services) {
  return runOnChosenTables(options.file, options.answers, services, Scope::WholeTable,
                           [&](ChosenTable& chosen) -> int {
                             return explainTable(options.file, chosen.context.table, options.row,
                                                 options.json, chosen.out);
                           });
}

}  // namespace vellumar::cli
