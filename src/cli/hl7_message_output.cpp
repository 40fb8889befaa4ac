/*
 * Prints HL7 messages as text or JSON straight to an Output, without building a document first.
 * The file-wide writers hand a callback to a walk over the file and print each message as it
 * arrives; writeMessage starts from a message already picked out and goes down through segment,
 * field, repetition, component and subcomponent. The JSON is put together by hand, so the writers
 * open and close their own brackets and the loops place the commas. Long values are cut into
 * pieces, and each piece is converted or escaped directly in the output's buffer.
 */
#include "cli/hl7_message_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/json_text.h"
#include "shell/text_encoding.h"

namespace vellumar::cli {
namespace {

using app::Hl7Part;
using app::Hl7PartLevel;
using app::Hl7SegmentDepth;

// Long values go out in pieces of this size, so that a value of gigabytes is never held twice.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// The length of the next piece of at most kPiece bytes that ends between UTF-8 characters.
std::size_t pieceLength(std::string_view text) {
  // A byte of the form 10xxxxxx continues a character, so the cut moves back until the next piece
  // would begin with a lead byte. If a three-byte character starts at kPiece - 1, text[kPiece] is
  // a continuation byte and the piece ends at kPiece - 1. Text that fits is taken whole.
  std::size_t length = std::min(text.size(), kPiece);
  while (length < text.size() && length > 0 &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  // A full piece of nothing but continuation bytes is not UTF-8 and walks the length down to 0. It
  // is then cut at kPiece after all, since a length of 0 would keep the callers' loops from ever
  // ending.
  return length == 0 ? std::min(text.size(), kPiece) : length;
}

// A JSON string of file text: valid UTF-8 kept, other bytes read as Windows-1252.
void writeJsonString(Output& out, std::string_view text) {
  out << '"';
  while (!text.empty()) {
    // Escaping one piece at a time is sound only because pieceLength does not split a valid
    // character: half of one would be read as stray bytes.
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece](std::string& buffer) { cli::appendJsonEscaped(buffer, piece); });
    text.remove_prefix(piece.size());
  }
  out << '"';
}

// One cell of a tab-separated row: tabs and line breaks in the value become blanks, so the value
// can add neither a column nor a row.
void writeTextValue(Output& out, std::string_view text) {
  writeFileText(out, text, true);
}

// A component (with its subcomponents) or a subcomponent, as a JSON object.
void writePartJson(Output& out, const Hl7SegmentDepth& segment, const Hl7Part& part) {
  out << "{\"" << (part.level == Hl7PartLevel::Component ? "component" : "subcomponent")
      << "\":" << std::to_string(part.number) << ",\"name\":";
  writeJsonString(out, part.name);
  out << ",\"value\":";
  const auto below = segment.partsBelow(part);
  // An undivided part is written as its leaf text. A divided one keeps its value as it stands in
  // the file, separators included, and the leaf text appears in the subcomponents below it.
  if (below.empty()) {
    std::string storage;
    writeJsonString(out, segment.leafText(part.value, storage));
  } else {
    writeJsonString(out, part.value);
    out << ",\"subcomponents\":[";
    for (std::size_t k = 0; k < below.size(); ++k) {
      if (k > 0) out << ',';
      writePartJson(out, segment, below[k]);
    }
    out << ']';
  }
  out << '}';
}

void writeFieldJson(Output& out, const Hl7SegmentDepth& segment, const Hl7Part& field) {
  out << "{\"field\":" << std::to_string(field.number) << ",\"name\":";
  // Field 0 stands for the segment's name and takes its label from here instead of from the part.
  writeJsonString(out, field.number == 0 ? std::string_view("Segment Name") : field.name);
  if (!field.dataType.empty()) {
    out << ",\"type\":";
    writeJsonString(out, field.dataType);
  }
  out << ",\"value\":";
  writeJsonString(out, field.value);
  // Field 0 and empty fields get no "repetitions" key at all, so a reader of the JSON must not
  // expect an empty array there.
  if (field.number > 0 && !field.value.empty()) {
    // A field that holds the delimiters themselves must not be divided by them: it gets '\0' in
    // place of the separator, no components, and its text unchanged instead of leaf text.
    const bool fixed = segment.holdsDelimiters(field);
    const char separator = fixed ? '\0' : segment.repetitionSeparator();
    out << ",\"repetitions\":[";
    // Walked one by one: a field may repeat a million times.
    app::forEachRepetition(field.value, separator, [&](std::size_t r, std::string_view text) {
      // The comma relies on repetitions being counted from 1.
      if (r > 1) out << ',';
      const Hl7Part repetition{Hl7PartLevel::Repetition, r, field.name, field.dataType, text};
      const auto components = fixed ? std::vector<Hl7Part>() : segment.partsBelow(repetition);
      out << "{\"value\":";
      if (components.empty() && !fixed) {
        std::string storage;
        writeJsonString(out, segment.leafText(text, storage));
      } else {
        writeJsonString(out, text);
      }
      const std::string_view meaning = segment.meaning(field, text);
      if (!meaning.empty()) {
        out << ",\"meaning\":";
        writeJsonString(out, meaning);
      }
      if (!components.empty()) {
        out << ",\"components\":[";
        for (std::size_t c = 0; c < components.size(); ++c) {
          if (c > 0) out << ',';
          writePartJson(out, segment, components[c]);
        }
        out << ']';
      }
      out << '}';
    });
    out << ']';
  }
  out << '}';
}

void writeSegmentJson(Output& out, const Hl7SegmentDepth& segment, std::size_t number) {
  out << "{\"segment\":" << std::to_string(number) << ",\"identifier\":";
  writeJsonString(out, segment.identifier());
  out << ",\"description\":";
  writeJsonString(out, segment.description());
  out << ",\"fields\":[";
  // Runs from 0 through fieldCount inclusive, so a segment with 3 fields gives 4 entries, the
  // first being its name. The text rows start at 1, because their heading line already shows the
  // identifier.
  for (std::size_t field = 0; field <= segment.fieldCount(); ++field) {
    if (field > 0) out << ',';
    writeFieldJson(out, segment, segment.field(field));
  }
  out << "]}";
}

// Writes three cells, and a fourth only when there is a meaning. The value goes through leafText
// unless the part is divided further or must be kept as it stands.
void writePartRow(Output& out, const Hl7SegmentDepth& segment, const std::string& label,
                  const Hl7Part& part, bool divides, bool fixed, std::string_view meaning) {
  out << label << '\t';
  writeTextValue(out, part.name);
  out << '\t';
  if (!divides && !fixed) {
    std::string storage;
    writeTextValue(out, segment.leafText(part.value, storage));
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
void writePartRows(Output& out, const Hl7SegmentDepth& segment, const std::string& label,
                   const Hl7Part& part, std::string_view meaning) {
  // Recurses one level at a time and lengthens the label on the way: below PID-5, child 1 becomes
  // PID-5.1, and its child 2 becomes PID-5.1.2. The meaning belongs to the top row only, so the
  // children are passed an empty one.
  const auto below = segment.partsBelow(part);
  writePartRow(out, segment, label, part, !below.empty(), false, meaning);
  for (const Hl7Part& child : below) {
    writePartRows(out, segment, label + "." + std::to_string(child.number), child, {});
  }
}

// A field's rows; its repetitions walked one by one, as a field may repeat a million times.
void writeFieldRows(Output& out, const Hl7SegmentDepth& segment, const Hl7Part& field) {
  const std::string label = std::string(segment.identifier()) + "-" + std::to_string(field.number);
  const bool fixed = segment.holdsDelimiters(field);
  const char repetition = segment.repetitionSeparator();
  // A '\0' separator means that the message has none, so it must not be searched for in the value.
  const bool repeats =
      !fixed && repetition != '\0' && field.value.find(repetition) != std::string_view::npos;
  if (!repeats) {
    writePartRows(out, segment, label, field, segment.meaning(field, field.value));
    return;
  }
  // With ~ as the separator, a PID-3 of A~B gives a row PID-3 with the whole value A~B, then
  // PID-3(1) with A and PID-3(2) with B. The whole field's row carries the meaning of the first
  // repetition, here A, since the joined text is not itself a code.
  const std::string_view first = field.value.substr(0, field.value.find(repetition));
  writePartRow(out, segment, label, field, true, fixed, segment.meaning(field, first));
  app::forEachRepetition(field.value, repetition, [&](std::size_t r, std::string_view text) {
    const Hl7Part part{Hl7PartLevel::Repetition, r, field.name, field.dataType, text};
    writePartRows(out, segment, label + "(" + std::to_string(r) + ")", part,
                  segment.meaning(field, text));
  });
}

void writeSegmentRows(Output& out, const Hl7SegmentDepth& segment) {
  out << segment.identifier() << '\t';
  writeTextValue(out, segment.description());
  out << '\n';
  for (std::size_t field = 1; field <= segment.fieldCount(); ++field) {
    writeFieldRows(out, segment, segment.field(field));
  }
}

}  // namespace

void writeFileText(Output& out, std::string_view text, bool oneLine) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece, oneLine](std::string& buffer) {
      // The buffer may already hold earlier output with its own tabs and line ends, so the blanks
      // are put in only from this point on.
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

// Writes no quotes: the caller prints them, and can put text of its own inside the same string
// first, as the viewer's JSON does with the line number.
void writeJsonFileText(Output& out, std::string_view text) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, pieceLength(text));
    out.append([piece](std::string& buffer) { cli::appendJsonEscaped(buffer, piece); });
    text.remove_prefix(piece.size());
  }
}

bool writeMessageList(Output& out, const shell::ReadOnlyFile& file, shell::Progress& progress,
                      bool json) {
  if (!json) out << app::hl7MessageListHeading() << '\n';
  if (json) out << "{\"messages\":[";
  std::string line;  // one buffer for every line
  const auto status =
      app::forEachListedMessage(file, progress, [&](const app::Hl7ListedMessage& message) {
        const std::size_t k = message.number();
        if (!json) {
          // Clearing is needed because appendLine adds to what the buffer holds.
          line.clear();
          message.appendLine(line);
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
        const auto summary = message.summary();
        // Message numbers must start at 1 and the first message must be listed, or the array would
        // begin with a comma.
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
        out << ",\"segments\":" << std::to_string(message.segmentCount()) << '}';
      });
  // The brackets are closed even when the walk stopped early, so the JSON stays well formed but
  // lists fewer messages; only the return value tells the difference.
  if (json) out << "]}\n";
  return status == app::Hl7ReadStatus::Read;
}

void writeMessage(Output& out, const app::Hl7MessageDepth& message, std::size_t number,
                  std::size_t segment, bool json) {
  // Segment 0 asks for the whole message. A chosen segment narrows the range to itself and keeps
  // its own number in the JSON. It is not checked here: runHl7Command consults
  // hl7MessageChoiceProblem before calling.
  const std::size_t from = segment > 0 ? segment : 1;
  const std::size_t to = segment > 0 ? segment : message.segmentCount();
  if (json) {
    out << "{\"message\":" << std::to_string(number) << ",\"segments\":[";
    for (std::size_t k = from; k <= to; ++k) {
      if (k > from) out << ',';
      writeSegmentJson(out, message.segmentInDepth(k), k);
    }
    out << "]}\n";
    return;
  }
  if (segment > 0) {
    writeSegmentRows(out, message.segmentInDepth(segment));
    return;
  }
  // A whole message as text is only its numbered segments, not their fields, whereas the JSON
  // above goes into depth in both cases. Tabs inside a segment are kept here, as oneLine is not
  // set.
  for (std::size_t k = 1; k <= message.segmentCount(); ++k) {
    out << std::to_string(k) << '>';
    writeFileText(out, message.segment(k));
    out << '\n';
  }
}

bool writePathValues(Output& out, const shell::ReadOnlyFile& file, shell::Progress& progress,
                     const app::Hl7FieldPath& fieldPath, bool json) {
  if (json) out << "{\"values\":[";
  const auto status = app::forEachPathValue(file, progress, fieldPath,
                                            [&](std::size_t message, std::string_view value) {
                                              // An empty value is still written, as "" or a blank
                                              // line, so that position tells the message: the
                                              // value of message 3 is the third line, or index 2
                                              // of the array.
                                              if (json) {
                                                if (message > 1) out << ',';
                                                writeJsonString(out, value);
                                              } else {
                                                writeTextValue(out, value);
                                                out << '\n';
                                              }
                                            });
  if (json) out << "]}\n";
  return status == app::Hl7ReadStatus::Read;
}

}  // namespace vellumar::cli
