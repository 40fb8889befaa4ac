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

constexpr std::array<Column, 6> kColumns = {Column{"Message", 8},       Column{"Date", 20},
                                            Column{"Type", 12},         Column{"Control ID", 22},
                                            Column{"Patient Name", 32}, Column{"Patient ID", 0}};

void appendColumn(std::string& line, std::string_view value, std::size_t width) {
  line += value;
  if (width == 0) return;
  line.append(value.size() < width ? width - value.size() : 1, ' ');
}

char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// Components `from`..`to` of a value, decoded, joined by `joint` where present.
std::string joinedComponents(std::string_view value, std::size_t from, std::size_t to,
                             std::string_view joint, const Hl7Delimiters& delimiters) {
  std::string text;
  for (std::size_t k = from; k <= to; ++k) {
    const std::string_view component = pieceOf(pieceOf(value, k, firstOf(delimiters.component)), 1,
                                               firstOf(delimiters.subcomponent));
    if (component.empty()) continue;
    if (!text.empty()) text += joint;
    text += decodeEscapes(component, delimiters);
  }
  return text;
}

std::string personName(std::string_view value, const Hl7Delimiters& delimiters) {
  const std::string family = joinedComponents(value, 1, 1, "", delimiters);
  const std::string given = joinedComponents(value, 2, 3, " ", delimiters);
  if (family.empty() || given.empty()) return family + given;
  return family + ", " + given;
}

}  // namespace

std::string readableTimestamp(std::string_view value) {
  const std::size_t digits = static_cast<std::size_t>(
      std::find_if(value.begin(), value.end(),
                   [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }) -
      value.begin());
  if (digits < 8) return std::string(value);
  std::string text;
  text.append(value.substr(0, 4)).append("-").append(value.substr(4, 2)).append("-");
  text.append(value.substr(6, 2));
  if (digits >= 12)
    text.append(" ").append(value.substr(8, 2)).append(":").append(value.substr(10, 2));
  if (digits >= 14) text.append(":").append(value.substr(12, 2));
  return text;
}

MessageSummary summarizeMessage(const Hl7Segments& segments, std::size_t message) {
  MessageSummary summary;
  const std::size_t first = segments.messageFirstSegment(message);
  if (first == 0) return summary;
  const Hl7Delimiters delimiters = segments.delimiters(first);
  const std::string_view msh = segments.segment(first);
  const char repetition = firstOf(delimiters.repetition);
  summary.date = readableTimestamp(pieceOf(
      pieceOf(segmentField(msh, 7, delimiters), 1, firstOf(delimiters.component)), 1, repetition));
  const std::string_view type = pieceOf(segmentField(msh, 9, delimiters), 1, repetition);
  summary.type = joinedComponents(type, 1, 2, "^", delimiters);
  summary.controlId = decodeEscapes(segmentField(msh, 10, delimiters), delimiters);
  const std::size_t last = first + segments.messageSegmentCount(message);
  for (std::size_t k = first + 1; k < last; ++k) {
    const std::string_view segment = segments.segment(k);
    if (segmentField(segment, 0, delimiters) != "PID") continue;
    summary.patientName =
        personName(pieceOf(segmentField(segment, 5, delimiters), 1, repetition), delimiters);
    summary.patientId = joinedComponents(
        pieceOf(segmentField(segment, 3, delimiters), 1, repetition), 1, 1, "", delimiters);
    break;
  }
  return summary;
}

std::string messageListHeading() {
  std::string line;
  for (const Column& column : kColumns) appendColumn(line, column.heading, column.width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string messageListLine(std::size_t number, const MessageSummary& summary) {
  std::string line;
  const std::string numberText = std::to_string(number);
  const std::string_view values[] = {numberText,        summary.date,        summary.type,
                                     summary.controlId, summary.patientName, summary.patientId};
  for (std::size_t k = 0; k < kColumns.size(); ++k)
    appendColumn(line, values[k], kColumns[k].width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace vellumar::hl7
