/*
 * Makes the rows of a message list: number, date, type, control ID, patient name and patient ID,
 * taken from the MSH and the first PID segment. There are two ways to a row. summarizeMessage
 * collects the values as strings and messageListLine lays them out, while appendMessageListLine
 * writes them straight onto a line the caller supplies. Both take their widths from kColumns and
 * cut values by similar rules, so a change to one usually has to be made in the other too.
 */
#include "hl7/hl7_message_list.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "hl7/hl7_escapes.h"
#include "hl7/hl7_field_parts.h"

namespace vellumar::hl7 {
namespace {

struct Column {
  std::string_view heading;
  std::size_t width;
};

// Widths count characters and include the gap to the next column. Width 0 marks the last column,
// which gets no padding.
constexpr std::array<Column, 6> kColumns = {Column{"Message", 8},       Column{"Date", 20},
                                            Column{"Type", 12},         Column{"Control ID", 22},
                                            Column{"Patient Name", 32}, Column{"Patient ID", 0}};

// The characters a value takes on screen: a UTF-8 sequence is one.
std::size_t shownWidth(std::string_view value) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
  // letter such as é takes one place.
  return static_cast<std::size_t>(std::count_if(value.begin(), value.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void appendColumn(std::string& line, std::string_view value, std::size_t width) {
  line += value;
  if (width == 0) return;
  const std::size_t used = shownWidth(value);
  // The next column stays separate even after a value that fills its width: with width 8, "12"
  // gets 6 blanks and a value of 8 or more characters gets 1.
  line.append(used < width ? width - used : 1, ' ');
}

// A list column shows the start of a value; a value of megabytes would only slow the list.
constexpr std::size_t kShownBytes = 256;

char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// Components `from`..`to` (at most 4) of a value, decoded, joined by `joint` where present.
std::string joinedComponents(std::string_view value, std::size_t from, std::size_t to,
                             std::string_view joint, const Hl7Delimiters& delimiters) {
  std::array<std::string_view, 4> components;
  firstPieces(value, firstOf(delimiters.component), components);
  std::string text;
  for (std::size_t k = from; k <= to && k <= components.size(); ++k) {
    // The value is cut by its delimiters first and decoded afterwards, as decoding can produce
    // characters that look like delimiters. Shortening before decoding also limits the decoder's
    // work.
    const std::string_view component =
        pieceOf(components[k - 1], 1, firstOf(delimiters.subcomponent)).substr(0, kShownBytes);
    if (component.empty()) continue;
    // The joint goes only between texts that are present: components 1 and 2 of ADT^A01 give
    // "ADT^A01", and those of ^A01 give "A01".
    if (!text.empty()) text += joint;
    if (hasEscapes(component, delimiters)) {
      text += decodeEscapes(component, delimiters);
    } else {
      text += component;
    }
  }
  return text;
}

// "Family, Given Middle" of an XPN value's first three components.
std::string personName(std::string_view value, const Hl7Delimiters& delimiters) {
  std::array<std::string_view, 3> parts;
  firstPieces(value, firstOf(delimiters.component), parts);
  const auto text = [&](std::size_t k) {
    const std::string_view part =
        pieceOf(parts[k], 1, firstOf(delimiters.subcomponent)).substr(0, kShownBytes);
    return hasEscapes(part, delimiters) ? decodeEscapes(part, delimiters) : std::string(part);
  };
  const std::string family = text(0);
  std::string given = text(1);
  if (const std::string middle = text(2); !middle.empty()) {
    // A middle name without a given name takes its place: Smith^^Q becomes "Smith, Q" and
    // Smith^John^Q "Smith, John Q".
    given = given.empty() ? middle : given + " " + middle;
  }
  // With one side empty the sum is simply the other, without a comma.
  if (family.empty() || given.empty()) return family + given;
  return family + ", " + given;
}

}  // namespace

std::string readableTimestamp(std::string_view value) {
  std::size_t digits = 0;
  // Reading stops at 14 digits or the first other character, so fractions of a second and a zone
  // offset do not show.
  while (digits < value.size() && digits < 14 && value[digits] >= '0' && value[digits] <= '9') {
    ++digits;
  }
  // Fewer than 8 digits do not make a full date, so the value is shown as it came.
  if (digits < 8) return std::string(value);
  // CCYY-MM-DD, then HH:MM and :SS as far as the digits go.
  char text[] = "CCYY-MM-DD HH:MM:SS";
  // The place in the pattern for each digit, passing over the dashes, the blank and the colons;
  // digit 8, the first of the hour, goes to place 11.
  constexpr std::size_t kPlaces[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
  for (std::size_t k = 0; k < digits; ++k) text[kPlaces[k]] = value[k];
  // A half-given unit is cut off: 8 to 11 digits show the date alone, 12 or 13 add HH:MM and 14
  // add the seconds. This also hides the pattern letters that no digit replaced.
  const std::size_t length = digits >= 14 ? 19 : digits >= 12 ? 16 : 10;
  return std::string(text, length);
}

MessageSummary summarizeMessage(const Hl7MessageView& message) {
  MessageSummary summary;
  if (message.segments.empty()) return summary;
  const Hl7Delimiters& delimiters = message.delimiters;
  const char separator = firstOf(delimiters.field);
  const char repetition = firstOf(delimiters.repetition);
  // MSH's pieces up to MSH-10 in one walk: MSH-1 is the separator itself, so the piece after
  // the identifier is MSH-2 and piece k (from 0) is MSH-(k + 1).
  std::array<std::string_view, 10> msh;
  firstPieces(message.segments.front(), separator, msh);
  // The later parts of the field are dropped at both delimiters, so that only the first timestamp
  // reaches the formatter.
  summary.date =
      readableTimestamp(pieceOf(pieceOf(msh[6], 1, firstOf(delimiters.component)), 1, repetition)
                            .substr(0, kShownBytes));
  summary.type = joinedComponents(pieceOf(msh[8], 1, repetition), 1, 2, "^", delimiters);
  summary.controlId = decodeEscapes(msh[9].substr(0, kShownBytes), delimiters);
  // Starts at 1 because segment 0 was handled as the MSH above. Without a PID the patient values
  // stay empty.
  for (std::size_t k = 1; k < message.segments.size(); ++k) {
    const std::string_view segment = message.segments[k];
    // The fourth character must be the separator, so a longer identifier that begins with PID is
    // not taken for one; a bare "PID" passes.
    if (!segment.starts_with("PID") || (segment.size() > 3 && segment[3] != separator)) continue;
    std::array<std::string_view, 6> pid;  // piece n (from 0) is PID-n
    firstPieces(segment, separator, pid);
    summary.patientName = personName(pieceOf(pid[5], 1, repetition), delimiters);
    summary.patientId = joinedComponents(pieceOf(pid[3], 1, repetition), 1, 1, "", delimiters);
    break;
  }
  return summary;
}

MessageSummary summarizeMessage(const Hl7Segments& segments, std::size_t message) {
  return summarizeMessage(messageView(segments, message));
}

std::string messageListHeading() {
  std::string line;
  for (const Column& column : kColumns) appendColumn(line, column.heading, column.width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string messageListLine(std::size_t number, const MessageSummary& summary) {
  std::string line;
  // Kept in a variable because `values` holds only a view of it, which would dangle with a
  // temporary.
  const std::string numberText = std::to_string(number);
  // The order must match kColumns, as value and width are paired by index.
  const std::string_view values[] = {numberText,        summary.date,        summary.type,
                                     summary.controlId, summary.patientName, summary.patientId};
  for (std::size_t k = 0; k < kColumns.size(); ++k)
    appendColumn(line, values[k], kColumns[k].width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

namespace {

// Appends a part of a value as the list shows it: decoded when it holds an escape sequence.
void appendShown(std::string& line, std::string_view part, const Hl7Delimiters& delimiters) {
  part = part.substr(0, kShownBytes);
  if (hasEscapes(part, delimiters)) {
    line += decodeEscapes(part, delimiters);
  } else {
    line += part;
  }
}

// Pads the column begun at `start` to its width, or follows a longer value with one blank.
void endColumn(std::string& line, std::size_t start, std::size_t width) {
  const std::size_t used = shownWidth(std::string_view(line).substr(start));
  line.append(used < width ? width - used : 1, ' ');
}

}  // namespace

void appendMessageListLine(std::string& line, const Hl7MessageView& message) {
  // A message without segments adds nothing, not even its number.
  if (message.segments.empty()) return;
  const Hl7Delimiters& delimiters = message.delimiters;
  const char separator = firstOf(delimiters.field);
  const char component = firstOf(delimiters.component);
  const char repetition = firstOf(delimiters.repetition);
  const char subcomponent = firstOf(delimiters.subcomponent);
  std::array<std::string_view, 10> msh;  // piece k (from 0) is MSH-(k + 1)
  firstPieces(message.segments.front(), separator, msh);

  // Each column notes where it begins, so text already on the line does not count towards a width.
  std::size_t start = line.size();
  line += std::to_string(message.number);
  endColumn(line, start, kColumns[0].width);

  start = line.size();
  const std::string_view stamp =
      pieceOf(pieceOf(msh[6], 1, component), 1, repetition).substr(0, kShownBytes);
  line += readableTimestamp(stamp);
  endColumn(line, start, kColumns[1].width);

  start = line.size();
  std::array<std::string_view, 2> type;
  firstPieces(pieceOf(msh[8], 1, repetition), component, type);
  for (std::size_t k = 0; k < type.size(); ++k) {
    const std::string_view part = pieceOf(type[k], 1, subcomponent);
    if (part.empty()) continue;
    // The joint depends on what the column already holds, so an empty first component leaves no
    // leading "^".
    if (line.size() > start) line += '^';
    appendShown(line, part, delimiters);
  }
  endColumn(line, start, kColumns[2].width);

  start = line.size();
  appendShown(line, msh[9], delimiters);
  endColumn(line, start, kColumns[3].width);

  // Both stay empty when there is no PID; the name column is then only padding, which the trimming
  // at the end removes.
  std::string_view name;
  std::string_view id;
  for (std::size_t k = 1; k < message.segments.size(); ++k) {
    const std::string_view segment = message.segments[k];
    if (!segment.starts_with("PID") || (segment.size() > 3 && segment[3] != separator)) continue;
    std::array<std::string_view, 6> pid;  // piece n (from 0) is PID-n
    firstPieces(segment, separator, pid);
    name = pieceOf(pid[5], 1, repetition);
    id = pieceOf(pieceOf(pieceOf(pid[3], 1, repetition), 1, component), 1, subcomponent);
    break;
  }
  // "Family, Given Middle", as summarizeMessage gives it.
  start = line.size();
  std::array<std::string_view, 3> parts;
  firstPieces(name, component, parts);
  // Cut before the tests below, so that the punctuation is decided on the parts that are shown and
  // not on dropped subcomponents.
  for (std::string_view& part : parts) part = pieceOf(part, 1, subcomponent);
  appendShown(line, parts[0], delimiters);
  // The comma needs a family name and something after it, the blank both a given and a middle
  // name: Smith^^Q gives "Smith, Q" and ^John^Q gives "John Q".
  if (!parts[0].empty() && (!parts[1].empty() || !parts[2].empty())) line += ", ";
  appendShown(line, parts[1], delimiters);
  if (!parts[1].empty() && !parts[2].empty()) line += ' ';
  appendShown(line, parts[2], delimiters);
  endColumn(line, start, kColumns[4].width);

  // The last column is not padded. Trimming then removes the blanks left by empty columns and
  // stops at the message number at the latest, so it does not reach text that was on the line
  // before.
  appendShown(line, id, delimiters);
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace vellumar::hl7
