#include "cli/hl7_message_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "hl7/hl7_escapes.h"
#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_message_list.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"
#include "shell/text_encoding.h"

namespace vellumar::cli {
namespace {

using hl7::FieldPart;
using hl7::PartLevel;

// Long values go out in pieces of this size, so that a value of gigabytes is never held twice.
constexpr std::size_t kPiece = std::size_t{1} << 20;

void appendJsonEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

// A JSON string of file text: valid UTF-8 kept, other bytes read as Windows-1252.
void writeJsonString(Output& out, std::string_view text) {
  out << '"';
  while (!text.empty()) {
    std::size_t length = std::min(text.size(), kPiece);
    // Never cut a UTF-8 sequence: back up to the start of a character.
    while (length < text.size() && length > 0 &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
    if (length == 0) length = std::min(text.size(), kPiece);
    const std::string_view piece = text.substr(0, length);
    out.append([piece](std::string& buffer) {
      if (shell::isAscii(piece)) {
        appendJsonEscaped(buffer, piece);
      } else {
        appendJsonEscaped(buffer, shell::toUtf8(piece));
      }
    });
    text.remove_prefix(length);
  }
  out << '"';
}

void writeTextValue(Output& out, std::string_view text) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, kPiece);
    out.append([piece](std::string& buffer) {
      const std::size_t from = buffer.size();
      if (shell::isAscii(piece)) {
        buffer += piece;
      } else {
        buffer += shell::toUtf8(piece);
      }
      // A decoded line break stays within its line.
      std::replace_if(
          buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
          [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    });
    text.remove_prefix(piece.size());
  }
}

struct MessageContext {
  const hl7::Hl7Segments& segments;
  hl7::Hl7Delimiters delimiters;
  std::size_t version;
};

std::string_view meaningOf(std::string_view identifier, const FieldPart& field,
                           std::string_view repetition, const hl7::Hl7Delimiters& delimiters,
                           std::size_t version) {
  if (field.number == 0) return {};
  const hl7::FieldDefinition definition =
      hl7::fieldDefinition(identifier, static_cast<int>(field.number), version);
  const char component = delimiters.component.empty() ? '\0' : delimiters.component[0];
  const std::string_view code = hl7::pieceOf(repetition, 1, component);
  return code.empty() ? std::string_view() : hl7::codeDescription(definition.table, code);
}

std::string leafText(std::string_view value, const hl7::Hl7Delimiters& delimiters) {
  return hl7::decodeEscapes(value, delimiters);
}

// A component (with its subcomponents) or a subcomponent, as a JSON object.
void writePartJson(Output& out, std::string_view identifier, const FieldPart& part,
                   const MessageContext& context) {
  out << "{\"" << (part.level == PartLevel::Component ? "component" : "subcomponent")
      << "\":" << std::to_string(part.number) << ",\"name\":";
  writeJsonString(out, part.name);
  out << ",\"value\":";
  const auto below = hl7::partsBelow(identifier, part, context.delimiters, context.version);
  if (below.empty()) {
    writeJsonString(out, leafText(part.value, context.delimiters));
  } else {
    writeJsonString(out, part.value);
    out << ",\"subcomponents\":[";
    for (std::size_t k = 0; k < below.size(); ++k) {
      if (k > 0) out << ',';
      writePartJson(out, identifier, below[k], context);
    }
    out << ']';
  }
  out << '}';
}

void writeFieldJson(Output& out, std::string_view identifier, const FieldPart& field,
                    const MessageContext& context) {
  out << "{\"field\":" << std::to_string(field.number) << ",\"name\":";
  writeJsonString(out, field.number == 0 ? std::string_view("Segment Name") : field.name);
  if (!field.dataType.empty()) {
    out << ",\"type\":";
    writeJsonString(out, field.dataType);
  }
  out << ",\"value\":";
  writeJsonString(out, field.value);
  if (field.number > 0 && !field.value.empty()) {
    const bool fixed = identifier == "MSH" && field.number <= 2;
    const auto repetitions =
        hl7::repetitionsOf(identifier, field.number, field.value, context.delimiters);
    out << ",\"repetitions\":[";
    for (std::size_t r = 0; r < repetitions.size(); ++r) {
      if (r > 0) out << ',';
      FieldPart repetition{PartLevel::Repetition, r + 1, field.name, field.dataType,
                           repetitions[r]};
      const auto components =
          fixed ? std::vector<FieldPart>()
                : hl7::partsBelow(identifier, repetition, context.delimiters, context.version);
      out << "{\"value\":";
      writeJsonString(out, components.empty() && !fixed
                               ? leafText(repetitions[r], context.delimiters)
                               : std::string(repetitions[r]));
      const std::string_view meaning =
          meaningOf(identifier, field, repetitions[r], context.delimiters, context.version);
      if (!meaning.empty()) {
        out << ",\"meaning\":";
        writeJsonString(out, meaning);
      }
      if (!components.empty()) {
        out << ",\"components\":[";
        for (std::size_t c = 0; c < components.size(); ++c) {
          if (c > 0) out << ',';
          writePartJson(out, identifier, components[c], context);
        }
        out << ']';
      }
      out << '}';
    }
    out << ']';
  }
  out << '}';
}

void writeSegmentJson(Output& out, std::size_t fileSegment, std::size_t number,
                      const MessageContext& context) {
  const std::string_view segment = context.segments.segment(fileSegment);
  const std::string_view identifier = hl7::segmentField(segment, 0, context.delimiters);
  out << "{\"segment\":" << std::to_string(number) << ",\"identifier\":";
  writeJsonString(out, identifier);
  out << ",\"description\":";
  writeJsonString(out, hl7::segmentDescription(identifier, context.version));
  out << ",\"fields\":[";
  const std::size_t count = hl7::segmentFieldCount(segment, context.delimiters);
  for (std::size_t field = 0; field <= count; ++field) {
    if (field > 0) out << ',';
    writeFieldJson(out, identifier,
                   hl7::fieldPart(segment, field, context.delimiters, context.version), context);
  }
  out << "]}";
}

// Text rows of one part and those below it: label, name, value and the code's meaning, tab
// separated, so that no value runs into a name.
void writePartRows(Output& out, std::string_view identifier, std::string label,
                   const FieldPart& part, std::string_view meaning, const MessageContext& context) {
  const auto below = hl7::partsBelow(identifier, part, context.delimiters, context.version);
  out << label << '\t';
  writeTextValue(out, part.name);
  out << '\t';
  const bool fixed = identifier == "MSH" && part.level == PartLevel::Field && part.number <= 2;
  if (below.empty() && !fixed) {
    writeTextValue(out, leafText(part.value, context.delimiters));
  } else {
    writeTextValue(out, part.value);
  }
  if (!meaning.empty()) {
    out << '\t';
    writeTextValue(out, meaning);
  }
  out << '\n';
  for (const FieldPart& child : below) {
    std::string childLabel = label;
    if (child.level == PartLevel::Repetition) {
      childLabel += "(" + std::to_string(child.number) + ")";
    } else {
      childLabel += "." + std::to_string(child.number);
    }
    const std::string_view childMeaning =
        child.level == PartLevel::Repetition
            ? meaningOf(identifier, part, child.value, context.delimiters, context.version)
            : std::string_view();
    writePartRows(out, identifier, std::move(childLabel), child, childMeaning, context);
  }
}

void writeSegmentRows(Output& out, std::size_t fileSegment, const MessageContext& context) {
  const std::string_view segment = context.segments.segment(fileSegment);
  const std::string_view identifier = hl7::segmentField(segment, 0, context.delimiters);
  out << identifier << '\t';
  writeTextValue(out, hl7::segmentDescription(identifier, context.version));
  out << '\n';
  const std::size_t count = hl7::segmentFieldCount(segment, context.delimiters);
  const char repetition =
      context.delimiters.repetition.empty() ? '\0' : context.delimiters.repetition[0];
  for (std::size_t field = 1; field <= count; ++field) {
    const FieldPart part = hl7::fieldPart(segment, field, context.delimiters, context.version);
    const std::string_view meaning =
        meaningOf(identifier, part, hl7::pieceOf(part.value, 1, repetition), context.delimiters,
                  context.version);
    writePartRows(out, identifier, std::string(identifier) + "-" + std::to_string(field), part,
                  meaning, context);
  }
}

}  // namespace

void writeMessageList(Output& out, const hl7::Hl7Segments& segments, bool json) {
  if (!json) {
    out << hl7::messageListHeading() << '\n';
    for (std::size_t k = 1; k <= segments.messageCount(); ++k) {
      writeTextValue(out, hl7::messageListLine(k, hl7::summarizeMessage(segments, k)));
      out << '\n';
    }
    return;
  }
  out << "{\"messages\":[";
  for (std::size_t k = 1; k <= segments.messageCount(); ++k) {
    const hl7::MessageSummary summary = hl7::summarizeMessage(segments, k);
    if (k > 1) out << ',';
    out << "{\"message\":" << std::to_string(k) << ",\"date\":";
    writeJsonString(out, summary.date);
    out << ",\"type\":";
    writeJsonString(out, summary.type);
    out << ",\"controlId\":";
    writeJsonString(out, summary.controlId);
    out << ",\"patientName\":";
    writeJsonString(out, summary.patientName);
    out << ",\"patientId\":";
    writeJsonString(out, summary.patientId);
    out << ",\"segments\":" << std::to_string(segments.messageSegmentCount(k)) << '}';
  }
  out << "]}\n";
}

void writeMessage(Output& out, const hl7::Hl7Segments& segments, std::size_t message,
                  std::size_t segment, bool json) {
  const std::size_t first = segments.messageFirstSegment(message);
  const std::size_t count = segments.messageSegmentCount(message);
  const MessageContext context{segments, segments.delimiters(first), segments.version(first)};
  const std::size_t from = segment > 0 ? segment : 1;
  const std::size_t to = segment > 0 ? segment : count;
  if (json) {
    out << "{\"message\":" << std::to_string(message) << ",\"segments\":[";
    for (std::size_t k = from; k <= to; ++k) {
      if (k > from) out << ',';
      writeSegmentJson(out, first + k - 1, k, context);
    }
    out << "]}\n";
    return;
  }
  if (segment > 0) {
    writeSegmentRows(out, first + segment - 1, context);
    return;
  }
  for (std::size_t k = 1; k <= count; ++k) {
    out << std::to_string(k) << '>';
    writeTextValue(out, segments.segment(first + k - 1));
    out << '\n';
  }
}

void writePathValues(Output& out, const hl7::Hl7Segments& segments, const hl7::FieldPath& path,
                     bool json) {
  if (json) out << "{\"values\":[";
  for (std::size_t k = 1; k <= segments.messageCount(); ++k) {
    const std::string value = hl7::valueAt(segments, k, path);
    if (json) {
      if (k > 1) out << ',';
      writeJsonString(out, value);
    } else {
      writeTextValue(out, value);
      out << '\n';
    }
  }
  if (json) out << "]}\n";
}

}  // namespace vellumar::cli
