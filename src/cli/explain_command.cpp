// explain: every segment of a table with its place in its implementation guide, as text or JSON.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "guides/segment_elements.h"
#include "guides/table_walk.h"
#include "shell/ordered_blocks.h"
#include "shell/parallel_parts.h"
#include "x12/envelope_index.h"
#include "x12/segment_table.h"

namespace vellumar::cli {
namespace {

// Rows a block of output covers at most: blocks of a few megabytes keep the held text small.
constexpr std::size_t kRowsInABlock = 40000;

// A JSON string: plain printable ASCII as it stands, anything else through the file-text rules.
void appendJsonString(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += dumpJson(nlohmann::json(jsonText(text)));
}

struct RowNames {
  std::string_view loop;
  std::string_view loopName;
  std::string_view name;
  std::optional<guides::SegmentDef> segment;
};

RowNames namesOf(const guides::RowPlace& place) {
  RowNames names;
  if (place.place.loop != guides::kNoNode) {
    const guides::LoopDef loop = guides::Node(place.place.loop).loop();
    names.loop = loop.id();
    names.loopName = loop.name();
  }
  if (place.place.placed()) {
    names.segment = guides::Node(place.place.segment).segment();
    names.name = names.segment->name();
  }
  return names;
}

void appendJsonRow(std::string& out, const x12::SegmentTable& table, std::size_t row,
                   const guides::RowPlace& place) {
  const RowNames names = namesOf(place);
  const std::string_view id = table.identifier(row);
  out += "{\"row\":";
  out += std::to_string(row);
  out += ",\"id\":";
  appendJsonString(out, id);
  out += ",\"loop\":";
  appendJsonString(out, names.loop);
  out += ",\"loop_name\":";
  appendJsonString(out, names.loopName);
  out += ",\"name\":";
  appendJsonString(out, names.name);
  out += ",\"elements\":[";
  bool first = true;
  guides::forEachElement(id, table.text(row), table.delimiters(), names.segment,
                         [&](const guides::ElementItem& item) {
                           if (!first) out += ',';
                           first = false;
                           out += "{\"ref\":";
                           appendJsonString(out, item.ref);
                           out += ",\"name\":";
                           appendJsonString(out, item.name);
                           out += ",\"value\":";
                           appendJsonString(out, item.value);
                           out += ",\"meaning\":";
                           appendJsonString(out, item.meaning);
                           out += '}';
                         });
  out += "]}";
}

// Text: the row, identifier, loop, loop name and segment name on one line; then each element on
// a line of its own, indented by a tab: reference, name, value, meaning.
void appendTextRow(std::string& out, const x12::SegmentTable& table, std::size_t row,
                   const guides::RowPlace& place) {
  const RowNames names = namesOf(place);
  const std::string_view id = table.identifier(row);
  out += std::to_string(row);
  for (std::string_view column : {id, names.loop, names.loopName, names.name}) {
    out += '\t';
    appendEscaped(out, column);
  }
  out += '\n';
  guides::forEachElement(
      id, table.text(row), table.delimiters(), names.segment, [&](const guides::ElementItem& item) {
        for (std::string_view column : {item.ref, item.name, item.value, item.meaning}) {
          out += '\t';
          appendEscaped(out, column);
        }
        out += '\n';
      });
}

struct Block {
  std::size_t first = 0;
  std::size_t last = 0;  // inclusive
  std::size_t walkFrom = 0;
};

// The notes of the sets whose guide was a near one, or none.
void noteChoice(const guides::TableWalker& walker, std::size_t row,
                std::vector<std::string>& notes) {
  const guides::GuideChoice& choice = walker.choice();
  if (choice.note.empty()) return;
  notes.push_back(choice.note + (choice.guide ? "" : "; segment identifiers only") + " (row " +
                  std::to_string(row) + ")");
}

int explainTable(const std::string& file, const x12::SegmentTable& table, std::size_t onlyRow,
                 bool json, Output& out) {
  const std::size_t rows = table.rowCount();
  std::vector<Block> blocks;
  if (onlyRow != 0) {
    if (onlyRow > rows) {
      printError(file + ": --row " + std::to_string(onlyRow) + " is beyond the table's " +
                 std::to_string(rows) + " rows");
      return kUsage;
    }
    const std::vector<std::size_t>& sets = table.envelopes().sets;
    auto after = std::upper_bound(sets.begin(), sets.end(), onlyRow);
    blocks.push_back({onlyRow, onlyRow, after == sets.begin() ? 1 : *(after - 1)});
  } else if (rows > 0) {
    const std::vector<std::size_t> starts =
        guides::walkPartStarts(table, std::max<std::size_t>(1, rows / kRowsInABlock));
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::size_t last = i + 1 < starts.size() ? starts[i + 1] - 1 : rows;
      blocks.push_back({starts[i], last, starts[i]});
    }
  }

  std::vector<std::vector<std::string>> notes(blocks.size());
  const unsigned workers = shell::partCount(rows, kRowsInABlock);
  std::set<std::string> told;
  if (json) out << "{\"segments\":[";
  shell::makeInOrder(
      blocks.size(), workers,
      [&](std::size_t k, unsigned, std::string& text) {
        const Block& block = blocks[k];
        guides::TableWalker walker(table, block.walkFrom);
        text.reserve((block.last - block.first + 1) * 400);
        for (std::size_t row = block.walkFrom; row <= block.last; ++row) {
          const guides::RowPlace place = walker.next();
          if (place.setStart) noteChoice(walker, row, notes[k]);
          if (row < block.first) continue;
          if (json) {
            if (row != 1 && onlyRow == 0) text += ',';
            appendJsonRow(text, table, row, place);
          } else {
            appendTextRow(text, table, row, place);
          }
        }
      },
      [&](std::size_t k, std::string& text) {
        out.writeBlock(text);
        for (const std::string& note : notes[k]) {
          // One line for each distinct note: a file of many sets would repeat it for every set.
          const std::string general = note.substr(0, note.rfind(" (row "));
          if (told.insert(general).second) printError(file + ": " + note);
        }
      });
  if (json) out << "]}\n";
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
