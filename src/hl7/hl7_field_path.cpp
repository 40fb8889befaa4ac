/*
 * Parses a text such as PID-3[2].1 into its numbers, then follows them through one message to a
 * piece of text. parseFieldPath consumes the text from the left and rejects it at the first
 * character that does not fit. rawValueAt narrows a segment to field, repetition, component and
 * subcomponent in that order and tells whether the result is to be decoded; valueAt acts on that
 * answer. The overloads taking Hl7Segments first build the message's view.
 */
#include "hl7/hl7_field_path.h"

#include <cctype>
#include <charconv>

#include "hl7/hl7_escapes.h"
#include "hl7/hl7_field_parts.h"

namespace vellumar::hl7 {
namespace {

// A number from 1 at the text's start, consumed; 0 when there is none.
std::size_t takeNumber(std::string_view& text) {
  std::size_t value = 0;
  // For an unsigned type from_chars takes no sign or blank, and it reports overflow as an error,
  // so "-1" and a number too large both give 0 and leave the text as it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value == 0) return 0;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// "(n)" or "[n]" at the text's start, consumed; `fallback` when absent, 0 when malformed.
std::size_t takeIndex(std::string_view& text, std::size_t fallback) {
  if (text.empty() || (text.front() != '(' && text.front() != '[')) return fallback;
  const char close = text.front() == '(' ? ')' : ']';
  text.remove_prefix(1);
  const std::size_t value = takeNumber(text);
  // The closing bracket must match the opening one: "(2]" and "(0)" both count as malformed.
  if (value == 0 || text.empty() || text.front() != close) return 0;
  text.remove_prefix(1);
  return value;
}

char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// A value with a delimiter left in it still has structure, and decoding could add a delimiter
// character that looks just like the real ones.
bool holdsDelimiter(std::string_view value, const Hl7Delimiters& delimiters) {
  for (const std::string* delimiter : {&delimiters.field, &delimiters.component,
                                       &delimiters.repetition, &delimiters.subcomponent}) {
    if (!delimiter->empty() && value.find(delimiter->front()) != value.npos) return true;
  }
  return false;
}

}  // namespace

std::optional<FieldPath> parseFieldPath(std::string_view text) {
  FieldPath path;
  if (text.size() < 3) return std::nullopt;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (!std::isalnum(c)) return std::nullopt;
    path.segment += static_cast<char>(std::toupper(c));
  }
  text.remove_prefix(3);
  path.occurrence = takeIndex(text, 1);
  if (path.occurrence == 0 || text.empty() || (text.front() != '-' && text.front() != '.')) {
    return std::nullopt;
  }
  text.remove_prefix(1);
  path.field = takeNumber(text);
  if (path.field == 0) return std::nullopt;
  // With this fallback takeIndex gives 0 for a missing index as well as a malformed one, so the
  // bracket is noted first: "PID-3" passes, "PID-3[x]" fails.
  const bool repetitionGiven = !text.empty() && (text.front() == '(' || text.front() == '[');
  path.repetition = takeIndex(text, 0);
  if (repetitionGiven && path.repetition == 0) return std::nullopt;
  for (std::size_t* part : {&path.component, &path.subcomponent}) {
    if (text.empty()) break;
    if (text.front() != '.') return std::nullopt;
    text.remove_prefix(1);
    *part = takeNumber(text);
    if (*part == 0) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return path;
}

RawValue rawValueAt(const Hl7MessageView& message, const FieldPath& path) {
  const Hl7Delimiters& delimiters = message.delimiters;
  const char separator = firstOf(delimiters.field);
  std::size_t seen = 0;
  // The tests short-circuit, so `seen` counts matching segments alone. For OBX(2) the first OBX
  // makes it 1 and is passed over; the second is used.
  for (const std::string_view segment : message.segments) {
    // The identifier compared where it lies, without splitting the segment.
    if (!segment.starts_with(path.segment) || (segment.size() > 3 && segment[3] != separator) ||
        ++seen < path.occurrence) {
      continue;
    }
    std::string_view value = segmentField(segment, path.field, delimiters);
    // MSH-1 and MSH-2 hold the delimiters themselves, so they are neither cut at the repetition
    // character nor decoded.
    const bool fixed = path.segment == "MSH" && path.field <= 2;
    if (!fixed && (path.repetition > 0 || path.component > 0)) {
      value = pieceOf(value, path.repetition == 0 ? 1 : path.repetition,
                      firstOf(delimiters.repetition));
    }
    if (path.component > 0) value = pieceOf(value, path.component, firstOf(delimiters.component));
    if (path.subcomponent > 0) {
      value = pieceOf(value, path.subcomponent, firstOf(delimiters.subcomponent));
    }
    return {value, !fixed && !holdsDelimiter(value, delimiters) && hasEscapes(value, delimiters)};
  }
  return {};
}

std::string valueAt(const Hl7MessageView& message, const FieldPath& path) {
  const RawValue raw = rawValueAt(message, path);
  if (!raw.decoded) return std::string(raw.text);
  return decodeEscapes(raw.text, message.delimiters);
}

RawValue rawValueAt(const Hl7Segments& segments, std::size_t message, const FieldPath& path) {
  return rawValueAt(messageView(segments, message), path);
}

std::string valueAt(const Hl7Segments& segments, std::size_t message, const FieldPath& path) {
  return valueAt(messageView(segments, message), path);
}

}  // namespace vellumar::hl7
