#include "cli/explain_json.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "cli/json_text.h"
#include "guides/segment_elements.h"

namespace vellumar::cli {
namespace {

// A JSON string of program text (guide names), quotes included.
std::string quoted(std::string_view text) {
  return dumpJson(nlohmann::json(std::string(text)));
}

// The pieces that do not depend on a row's values.
struct Pieces {
  std::vector<std::string> elementHeads;  // per element definition: {"ref":…,"name":…,"value":"
  std::vector<std::string> placeHeads;  // per node: ,"loop":…,"loop_name":…,"name":…,"elements":[
  std::string noGuideHead = R"(,"loop":"","loop_name":"","name":"","elements":[)";

  Pieces() {
    elementHeads.resize(guides::data::kElementCount);
    for (std::size_t i = 0; i < guides::data::kElementCount; ++i) {
      const guides::ElementDef element(&guides::data::kElements[i]);
      elementHeads[i] = "{\"ref\":" + quoted(element.ref()) +
                        ",\"name\":" + quoted(element.name()) + ",\"value\":\"";
    }
    placeHeads.resize(guides::data::kNodeCount);
    for (guides::NodeId id = 0; id < guides::data::kNodeCount; ++id) {
      const guides::Node node(id);
      // A loop's piece serves the rows that stand in it without a place of their own.
      const guides::NodeId loop = node.isLoop() ? id : node.parent();
      const std::string_view loopId =
          loop == guides::kNoNode ? std::string_view() : guides::Node(loop).loop().id();
      const std::string_view loopName =
          loop == guides::kNoNode ? std::string_view() : guides::Node(loop).loop().name();
      const std::string_view name = node.isLoop() ? std::string_view() : node.segment().name();
      placeHeads[id] = ",\"loop\":" + quoted(loopId) + ",\"loop_name\":" + quoted(loopName) +
                       ",\"name\":" + quoted(name) + ",\"elements\":[";
    }
  }
};

const Pieces& pieces() {
  static const Pieces made;
  return made;
}

// Bytes a JSON string may hold as they stand.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool isPlain(std::string_view text) {
  for (const char c : text) {
    if (!kPlain[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// A file's text inside quotes already written.
void appendInside(std::string& out, std::string_view text) {
  if (isPlain(text)) {
    out.append(text);
    return;
  }
  const std::string dumped = dumpJson(nlohmann::json(jsonText(text)));
  out.append(dumped, 1, dumped.size() - 2);
}

}  // namespace

namespace {

// `{"ref":…,"name":…,"value":"` + value + `","meaning":…}` of one defined element or component.
void appendDefined(std::string& out, const Pieces& made, const guides::data::ElementRecord* def,
                   std::string_view value, bool plain) {
  out.append(made.elementHeads[static_cast<std::size_t>(def - guides::data::kElements)]);
  if (plain) {
    out.append(value);
  } else {
    appendInside(out, value);
  }
  const std::string_view meaning = guides::codeMeaning(guides::ElementDef(def), value);
  if (meaning.empty()) {
    out.append("\",\"meaning\":\"\"}");
  } else {
    out.append("\",\"meaning\":\"");
    appendInside(out, meaning);
    out.append("\"}");
  }
}

// The elements of a placed segment in one pass over its text, each value's end, plainness and
// components found together. False, with nothing kept, for a segment whose elements go beyond
// its definition: the general walk writes those.
bool appendPlacedElements(std::string& out, const Pieces& made, std::string_view text,
                          const x12::Delimiters& delimiters, const guides::SegmentDef& segment) {
  const std::size_t before = out.size();
  const char separator = delimiters.elementSeparator;
  const char subSeparator = delimiters.subElementSeparator;
  const guides::data::ElementRecord* defs = segment.firstEntry();
  const std::size_t entries = segment.entryCount();
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end && *at != separator) ++at;
  std::size_t entry = 0;
  int position = 0;
  bool first = true;
  while (at < end) {
    ++at;  // past the separator
    ++position;
    const char* begin = at;
    bool plain = true;
    bool components = false;
    while (at < end && *at != separator) {
      plain &= kPlain[static_cast<unsigned char>(*at)];
      components |= *at == subSeparator;
      ++at;
    }
    if (at == begin) continue;  // an element without a value says nothing
    while (entry < entries && (defs[entry].component != 0 || defs[entry].position < position)) {
      ++entry;
    }
    if (entry >= entries || defs[entry].position != position) {
      out.resize(before);
      return false;
    }
    const guides::data::ElementRecord* def = defs + entry;
    const std::string_view value(begin, static_cast<std::size_t>(at - begin));
    if (def->componentCount == 0) {
      if (!first) out += ',';
      first = false;
      appendDefined(out, made, def, value, plain);
      continue;
    }
    // A composite: one entry a component, each with its own definition.
    std::size_t from = 0;
    for (std::size_t component = 1;; ++component) {
      const std::size_t next = components ? value.find(subSeparator, from) : std::string_view::npos;
      const std::string_view part =
          value.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from);
      if (component > def->componentCount || entry + component >= entries) {
        out.resize(before);
        return false;
      }
      if (!part.empty()) {
        if (!first) out += ',';
        first = false;
        appendDefined(out, made, def + component, part, plain);
      }
      if (next == std::string_view::npos) break;
      from = next + 1;
    }
  }
  return true;
}

}  // namespace

void appendExplainJson(std::string& out, const x12::SegmentTable& table, std::size_t row,
                       const guides::GuidePlaces& places) {
  const Pieces& made = pieces();
  const std::string_view id = table.identifier(row);
  char number[24];
  const auto written = std::to_chars(number, number + sizeof number, row);
  out.append("{\"row\":");
  out.append(number, written.ptr);
  out.append(",\"id\":\"");
  appendInside(out, id);
  out += '"';
  std::optional<guides::SegmentDef> segment;
  if (const guides::NodeId node = places.segment(row); node != guides::kNoNode) {
    segment = guides::Node(node).segment();
    out.append(made.placeHeads[node]);
    if (appendPlacedElements(out, made, table.text(row), table.delimiters(), *segment)) {
      out.append("]}");
      return;
    }
  } else if (const guides::NodeId loop = places.loop(row); loop != guides::kNoNode) {
    out.append(made.placeHeads[loop]);
  } else {
    out.append(made.noGuideHead);
  }
  bool first = true;
  guides::forEachElement(
      id, table.text(row), table.delimiters(), segment, [&](const guides::ElementItem& item) {
        if (item.value.empty()) return;  // an element without a value says nothing
        if (!first) out += ',';
        first = false;
        if (item.definition) {
          out.append(made.elementHeads[static_cast<std::size_t>(item.definition->record() -
                                                                guides::data::kElements)]);
        } else {
          out.append("{\"ref\":\"");
          appendInside(out, item.ref);
          out.append("\",\"name\":\"\",\"value\":\"");
        }
        appendInside(out, item.value);
        if (item.meaning.empty()) {
          out.append("\",\"meaning\":\"\"}");
        } else {
          out.append("\",\"meaning\":\"");
          appendInside(out, item.meaning);
          out.append("\"}");
        }
      });
  out.append("]}");
}

}  // namespace vellumar::cli
