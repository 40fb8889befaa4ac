#pragma once
// One message of an HL7 file read in depth, for the command line's `hl7 --message`: each
// segment's fields with their names and data types, the parts below each (repetitions,
// components, subcomponents), the meaning of a coded value and the text of a part that divides no
// further with its escapes decoded. What is read here is written as text rows or JSON elsewhere.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_file.h"

namespace vellumar::app {

using Hl7Part = hl7::FieldPart;
using Hl7PartLevel = hl7::PartLevel;

// Calls `visit(r, repetition)` for each repetition (r from 1) of a field's value, without
// gathering them: a field may repeat a million times. With separator '\0' the value is one.
template <typename Visit>
void forEachRepetition(std::string_view value, char separator, Visit&& visit) {
  hl7::forEachPiece(value, separator, std::forward<Visit>(visit));
}

// One segment of the message, its fields found once.
class Hl7SegmentDepth {
 public:
  Hl7SegmentDepth(std::string_view segment, const hl7::Hl7Delimiters& delimiters,
                  std::size_t version);

  std::string_view identifier() const { return m_fields.identifier(); }
  std::string_view description() const;
  // The highest field number the segment holds.
  std::size_t fieldCount() const { return m_fields.count(); }
  // Field f (from 1; 0 the identifier) with the name and data type of the message's version.
  Hl7Part field(std::size_t f) const;
  // The parts one level below `part`; empty when it divides no further.
  std::vector<Hl7Part> partsBelow(const Hl7Part& part) const;
  // The description of the code that begins `repetition` of `field`; "" when it is not coded.
  std::string_view meaning(const Hl7Part& field, std::string_view repetition) const;
  // MSH-1 and MSH-2 hold the delimiters themselves: they are never divided nor decoded.
  bool holdsDelimiters(const Hl7Part& field) const;
  // The character between a field's repetitions in this message; '\0' for none.
  char repetitionSeparator() const;
  // The text of a part that divides no further: decoded into `storage` only when it holds an
  // escape sequence, so that a long plain value is never copied.
  std::string_view leafText(std::string_view value, std::string& storage) const;

 private:
  hl7::SegmentFields m_fields;
  const hl7::Hl7Delimiters& m_delimiters;
  std::size_t m_version;
};

class Hl7MessageDepth {
 public:
  // Message `message` (from 1, at most the file's count) of `segments`, which must outlive this.
  Hl7MessageDepth(const hl7::Hl7Segments& segments, std::size_t message);

  std::size_t segmentCount() const { return m_count; }
  // Segment k (from 1 within the message) as the file holds it.
  std::string_view segment(std::size_t k) const;
  Hl7SegmentDepth segmentInDepth(std::size_t k) const;

 private:
  const hl7::Hl7Segments& m_segments;
  std::size_t m_first;
  std::size_t m_count;
  hl7::Hl7Delimiters m_delimiters;
  std::size_t m_version;
};

}  // namespace vellumar::app
