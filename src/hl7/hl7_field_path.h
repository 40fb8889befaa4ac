#pragma once
// Field paths as HL7 tools write them: PID-5.1 (the family name of the first PID's name),
// OBX(2)-5, PID-3[2].1, MSH-9.2; reading one from every message of a file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hl7/hl7_file.h"
#include "hl7/hl7_message_stream.h"

namespace vellumar::hl7 {

struct FieldPath {
  std::string segment;         // "PID"
  std::size_t occurrence = 1;  // which segment of that identifier in the message, from 1
  std::size_t field = 0;       // from 1
  std::size_t repetition = 0;  // from 1; 0 for all of them (or the first, under a component)
  std::size_t component = 0;   // 0 for the whole repetition
  std::size_t subcomponent = 0;
};

// "SEG[(n)]-F[(r)][.C[.S]]", with [n] for (n) and "." for "-" accepted too; absent when the text
// is not such a path.
std::optional<FieldPath> parseFieldPath(std::string_view text);

// The value at the path in message `message` (from 1): empty when the message has no such part.
// A value that holds no delimiter any more is decoded; one that does is given as it stands.
std::string valueAt(const Hl7Segments& segments, std::size_t message, const FieldPath& path);

// The value at the path as it stands in the file, and whether valueAt would decode it.
struct RawValue {
  std::string_view text;
  bool decoded = false;
};
RawValue rawValueAt(const Hl7Segments& segments, std::size_t message, const FieldPath& path);
RawValue rawValueAt(const Hl7MessageView& message, const FieldPath& path);
std::string valueAt(const Hl7MessageView& message, const FieldPath& path);

}  // namespace vellumar::hl7
