/*
 * Gives the command line its view of an HL7 file: the start check, the segment list, the check of
 * a chosen message and two walks. The walks pass one message at a time to a visitor, and what the
 * visitor receives is borrowed, so it must copy anything it wants to keep.
 */
#include "app/hl7_file_walks.h"

#include <utility>

namespace vellumar::app {

std::string hl7StartProblem(const shell::ReadOnlyFile& file) {
  if (hl7::beginsLikeHl7(file)) return {};
  return "does not begin with an MSH segment; not an HL7 file";
}

std::optional<Hl7FieldPath> parseHl7FieldPath(std::string_view text) {
  return hl7::parseFieldPath(text);
}

hl7::Hl7Segments readHl7Segments(const shell::ReadOnlyFile& file, shell::Progress& progress) {
  // Moves the segments out of the read's result instead of copying the list.
  return std::move(hl7::readHl7File(file, progress).segments);
}

std::string hl7MessageChoiceProblem(const hl7::Hl7Segments& segments, std::size_t message,
                                    std::size_t segment) {
  if (message > segments.messageCount()) {
    return "there is no message " + std::to_string(message) + " (the file holds " +
           std::to_string(segments.messageCount()) + "; numbers run from 1)";
  }
  // Asked only once the message is known not to exceed the count. A segment of 0 passes the test
  // below, which is how a choice of the whole message gets through.
  const std::size_t count = segments.messageSegmentCount(message);
  if (segment > count) {
    return "message " + std::to_string(message) + " has no segment " + std::to_string(segment) +
           " (it holds " + std::to_string(count) + "; numbers run from 1)";
  }
  return {};
}

std::string hl7MessageListHeading() {
  return hl7::messageListHeading();
}

hl7::Hl7ReadStatus forEachListedMessage(
    const shell::ReadOnlyFile& file, shell::Progress& progress,
    const std::function<void(const Hl7ListedMessage& message)>& visit) {
  return hl7::forEachMessage(file, progress, [&visit](const hl7::Hl7MessageView& message) {
    // The listed message only refers to the view, so it is valid just for this call.
    visit(Hl7ListedMessage(message));
  });
}

hl7::Hl7ReadStatus forEachPathValue(
    const shell::ReadOnlyFile& file, shell::Progress& progress, const Hl7FieldPath& fieldPath,
    const std::function<void(std::size_t message, std::string_view value)>& visit) {
  // One buffer serves the whole walk; the next decoded value overwrites it, and with it the text
  // an earlier visit was given.
  std::string decoded;
  return hl7::forEachMessage(file, progress, [&](const hl7::Hl7MessageView& message) {
    const hl7::RawValue raw = hl7::rawValueAt(message, fieldPath);
    if (!raw.decoded) {
      visit(message.number, raw.text);
      return;
    }
    decoded = hl7::valueAt(message, fieldPath);
    visit(message.number, decoded);
  });
}

}  // namespace vellumar::app
