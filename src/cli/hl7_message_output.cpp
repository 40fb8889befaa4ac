#include "cli/hl7_message_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/json_text.h"
#include "hl7/hl7_escapes.h"
#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_message_list.h"
#include "hl7/hl7_message_stream.h"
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

// The length of the next piece of at most kPiece bytes that ends between UTF-8 characters.
std::size_t pieceLength(std::string_view text) {
  std::size_t length = std::min(text.size(), kPiece);
  while (length < text.size() && length > 0 &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  return length == 0 ? std::min(text.size(), kPiece) : length;
}

// A JSON string of file text: valid UTF-8 kept, other bytes read as Windows-1252.
void writeJsonString(Output& out, std::string_view text) {
  out << '"';
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece](std::string& buffer) {
      if (shell::isAscii(piece)) {
        appendJsonEscaped(buffer, piece);
      } else {
        appendJsonEscaped(buffer, shell::toUtf8(piece));
      }
    });
    text.remove_prefix(piece.size());
  }
  out << '"';
}

void writeTextValue(Output& out, std::string_view text) {
  writeFileText(out, text, true);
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

FieldPart fieldPartOf(const hl7::SegmentFields& fields, std::size_t field,
                      const MessageContext& context) {
  const hl7::FieldDefinition definition =
      hl7::fieldDefinition(fields.identifier(), static_cast<int>(field), context.version);
  return {PartLevel::Field, field, definition.name, definition.dataType, fields.field(field)};
}

// The text of a part that divides no further: decoded into `storage` only when it holds an
// escape sequence, so that a long plain value is never copied.
std::string_view leafText(std::string_view value, const hl7::Hl7Delimiters& delimiters,
                          std::string& storage) {
  if (!hl7::hasEscapes(value, delimiters)) return value;
  storage = hl7::decodeEscapes(value, delimiters);
  return storage;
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
    std::string storage;
    writeJsonString(out, leafText(part.value, context.delimiters, storage));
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
    const char separator =
        fixed || context.delimiters.repetition.empty() ? '\0' : context.delimiters.repetition[0];
    out << ",\"repetitions\":[";
    // Walked one by one: a field may repeat a million times.
    hl7::forEachPiece(field.value, separator, [&](std::size_t r, std::string_view text) {
      if (r > 1) out << ',';
      const FieldPart repetition{PartLevel::Repetition, r, field.name, field.dataType, text};
      const auto components =
          fixed ? std::vector<FieldPart>()
                : hl7::partsBelow(identifier, repetition, context.delimiters, context.version);
      out << "{\"value\":";
      if (components.empty() && !fixed) {
        std::string storage;
        writeJsonString(out, leafText(text, context.delimiters, storage));
      } else {
        writeJsonString(out, text);
      }
      const std::string_view meaning =
          meaningOf(identifier, field, text, context.delimiters, context.version);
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
    });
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
  const hl7::SegmentFields fields(segment, context.delimiters);
  for (std::size_t field = 0; field <= fields.count(); ++field) {
    if (field > 0) out << ',';
    writeFieldJson(out, identifier, fieldPartOf(fields, field, context), context);
  }
  out << "]}";
}

void writePartRow(Output& out, const std::string& label, const FieldPart& part, bool divides,
                  bool fixed, std::string_view meaning, const MessageContext& context) {
  out << label << '\t';
  writeTextValue(out, part.name);
  out << '\t';
  if (!divides && !fixed) {
    std::string storage;
    writeTextValue(out, leafText(part.value, context.delimiters, storage));
  } else {
    writeTextValue(out, part.value);
  }
  if (!meaning.empty()) {
    out << '\t';
    writeTextValue(out, meaning);
  }
  out << '\n';
}

// Text rows of a repetition, component or subcomponent and those below it: label, name, value
// and the code's meaning, tab separated, so that no value runs into a name.
void writePartRows(Output& out, std::string_view identifier, const std::string& label,
                   const FieldPart& part, std::string_view meaning, const MessageContext& context) {
  const auto below = hl7::partsBelow(identifier, part, context.delimiters, context.version);
  writePartRow(out, label, part, !below.empty(), false, meaning, context);
  for (const FieldPart& child : below) {
    writePartRows(out, identifier, label + "." + std::to_string(child.number), child, {}, context);
  }
}

// A field's rows; its repetitions walked one by one, as a field may repeat a million times.
void writeFieldRows(Output& out, std::string_view identifier, const FieldPart& field,
                    const MessageContext& context) {
  const std::string label = std::string(identifier) + "-" + std::to_string(field.number);
  const bool fixed = identifier == "MSH" && field.number <= 2;
  const char repetition =
      context.delimiters.repetition.empty() ? '\0' : context.delimiters.repetition[0];
  const bool repeats =
      !fixed && repetition != '\0' && field.value.find(repetition) != std::string_view::npos;
  if (!repeats) {
    writePartRows(out, identifier, label, field,
                  meaningOf(identifier, field, field.value, context.delimiters, context.version),
                  context);
    return;
  }
  writePartRow(out, label, field, true, fixed,
               meaningOf(identifier, field, hl7::pieceOf(field.value, 1, repetition),
                         context.delimiters, context.version),
               context);
  hl7::forEachPiece(field.value, repetition, [&](std::size_t r, std::string_view text) {
    const FieldPart part{PartLevel::Repetition, r, field.name, field.dataType, text};
    writePartRows(out, identifier, label + "(" + std::to_string(r) + ")", part,
                  meaningOf(identifier, field, text, context.delimiters, context.version), context);
  });
}

void writeSegmentRows(Output& out, std::size_t fileSegment, const MessageContext& context) {
  const std::string_view segment = context.segments.segment(fileSegment);
  const hl7::SegmentFields fields(segment, context.delimiters);
  out << fields.identifier() << '\t';
  writeTextValue(out, hl7::segmentDescription(fields.identifier(), context.version));
  out << '\n';
  for (std::size_t field = 1; field <= fields.count(); ++field) {
    writeFieldRows(out, fields.identifier(), fieldPartOf(fields, field, context), context);
  }
}

}  // namespace

void writeFileText(Output& out, std::string_view text, bool oneLine) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece, oneLine](std::string& buffer) {
      const std::size_t from = buffer.size();
      if (shell::isAscii(piece)) {
        buffer += piece;
      } else {
        buffer += shell::toUtf8(piece);
      }
      if (!oneLine) return;
      // A decoded line break stays within its line.
      std::replace_if(
          buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
          [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    });
    text.remove_prefix(piece.size());
  }
}

void writeJsonFileText(Output& out, std::string_view text) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece](std::string& buffer) { cli::appendJsonEscaped(buffer, piece); });
    text.remove_prefix(piece.size());
  }
}

hl7::Hl7ReadStatus writeMessageList(Output& out, const std::string& path, shell::Progress& progress,
                                    bool json) {
  if (!json) out << hl7::messageListHeading() << '\n';
  if (json) out << "{\"messages\":[";
  std::string line;  // one buffer for every line
  const hl7::Hl7ReadStatus status =
      hl7::forEachMessage(path, progress, [&](const hl7::Hl7MessageView& message) {
        const std::size_t k = message.number;
        if (!json) {
          line.clear();
          hl7::appendMessageListLine(line, message);
          // Nearly every line is plain ASCII without control bytes, and goes out as it is.
          if (std::all_of(line.begin(), line.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 128;
              })) {
            out << line << '\n';
          } else {
            writeTextValue(out, line);
            out << '\n';
          }
          return;
        }
        const hl7::MessageSummary summary = hl7::summarizeMessage(message);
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
        out << ",\"segments\":" << std::to_string(message.segments.size()) << '}';
      });
  if (json) out << "]}\n";
  return status;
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
    writeFileText(out, segments.segment(first + k - 1));
    out << '\n';
  }
}

hl7::Hl7ReadStatus writePathValues(Output& out, const std::string& path, shell::Progress& progress,
                                   const hl7::FieldPath& fieldPath, bool json) {
  if (json) out << "{\"values\":[";
  const hl7::Hl7ReadStatus status =
      hl7::forEachMessage(path, progress, [&](const hl7::Hl7MessageView& message) {
        const hl7::RawValue raw = hl7::rawValueAt(message, fieldPath);
        // Only a value with an escape sequence is decoded into a copy; the rest is written as
        // it lies.
        const std::string decoded = raw.decoded ? hl7::valueAt(message, fieldPath) : std::string();
        const std::string_view value = raw.decoded ? std::string_view(decoded) : raw.text;
        if (json) {
          if (message.number > 1) out << ',';
          writeJsonString(out, value);
        } else {
          writeTextValue(out, value);
          out << '\n';
        }
      });
  if (json) out << "]}\n";
  return status;
}

}  // namespace vellumar::cli
