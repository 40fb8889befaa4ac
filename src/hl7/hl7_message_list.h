#pragma once
// The message list of an HL7 file: one line per message with its date, type and trigger, control
// id and the patient's name and id, each value taken from the message's own segments.

#include <cstddef>
#include <string>
#include <string_view>

#include "hl7/hl7_file.h"
#include "hl7/hl7_message_stream.h"

namespace vellumar::hl7 {

struct MessageSummary {
  std::string date;         // MSH-7 as CCYY-MM-DD HH:MM:SS, as far as it goes
  std::string type;         // MSH-9: message type ^ trigger event
  std::string controlId;    // MSH-10
  std::string patientName;  // PID-5's first repetition: family, given and middle names
  std::string patientId;    // PID-3's first repetition: its id number
};

// The summary of message `message` (from 1); empty for a number outside the file.
MessageSummary summarizeMessage(const Hl7Segments& segments, std::size_t message);
MessageSummary summarizeMessage(const Hl7MessageView& message);

// The list's heading and its line for a message, in columns: a value too long for its column is
// followed by one blank, so no two values ever run together.
std::string messageListHeading();
std::string messageListLine(std::size_t number, const MessageSummary& summary);

// The list line of a streamed message appended to `line`, as messageListLine of its summary
// gives it, without building the values apart: the command line lists millions this way.
void appendMessageListLine(std::string& line, const Hl7MessageView& message);

// MSH-7's date and time as CCYY-MM-DD HH:MM:SS, cut where the value ends; the value as it
// stands when it is not a date.
std::string readableTimestamp(std::string_view value);

}  // namespace vellumar::hl7
