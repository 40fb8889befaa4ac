#pragma once
// What the command line's `hl7` reads of a file, decided here so that the command only writes
// it: whether the file begins as HL7, its segments, which message a choice names, the message list
// and a field path's values; the last two in one walk over the file that keeps no segment list.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hl7/hl7_field_path.h"
#include "hl7/hl7_file.h"
#include "hl7/hl7_message_list.h"
#include "hl7/hl7_message_stream.h"
#include "shell/progress.h"
#include "shell/regular_file.h"

namespace vellumar::app {

using Hl7ReadStatus = hl7::Hl7ReadStatus;

// Each reads a file the command opened once, so that the check and the reading see the same
// file whatever its path names meanwhile.

// "" when the file begins as an HL7 file does, else what follows its name in the message.
std::string hl7StartProblem(const shell::ReadOnlyFile& file);

// A field path as HL7 tools write it (PID-5.1, OBX(2)-5, PID-3[2].1); absent when the text is
// not one.
using Hl7FieldPath = hl7::FieldPath;
std::optional<Hl7FieldPath> parseHl7FieldPath(std::string_view text);

// The file's segments, read with the meter; what cannot be read is traced and left out.
hl7::Hl7Segments readHl7Segments(const shell::ReadOnlyFile& file, shell::Progress& progress);

// "" when the segments hold message `message` (from 1) and, with `segment` > 0, its segment of
// that number; else what follows the file's name in the message.
std::string hl7MessageChoiceProblem(const hl7::Hl7Segments& segments, std::size_t message,
                                    std::size_t segment);

// One message as the message list shows it.
class Hl7ListedMessage {
 public:
  explicit Hl7ListedMessage(const hl7::Hl7MessageView& message) : m_message(message) {}
  std::size_t number() const { return m_message.number; }
  std::size_t segmentCount() const { return m_message.segments.size(); }
  // Its line of the list appended to `line`, without building the values apart.
  void appendLine(std::string& line) const { hl7::appendMessageListLine(line, m_message); }
  // Its values one by one: date, type, control id, patient name and id.
  hl7::MessageSummary summary() const { return hl7::summarizeMessage(m_message); }

 private:
  const hl7::Hl7MessageView& m_message;
};

// The message list's heading line.
std::string hl7MessageListHeading();
// Each message of the file in order, with the meter; Cancelled when its Cancel stopped the walk.
hl7::Hl7ReadStatus forEachListedMessage(
    const shell::ReadOnlyFile& file, shell::Progress& progress,
    const std::function<void(const Hl7ListedMessage& message)>& visit);

// The path's value in each message of the file (from 1), empty where it has none; a value is
// decoded into a copy only when it holds an escape sequence, else it is handed as it lies.
hl7::Hl7ReadStatus forEachPathValue(
    const shell::ReadOnlyFile& file, shell::Progress& progress, const Hl7FieldPath& fieldPath,
    const std::function<void(std::size_t message, std::string_view value)>& visit);

}  // namespace vellumar::app
