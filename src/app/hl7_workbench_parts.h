#pragma once
// The parts of one HL7 segment as the workbench shows them: its fields, their repetitions,
// components and subcomponents, each with its reference (PID-5.1), name, value and where it lies
// in the segment. No more than a bounded number of parts is made of one level, so a segment of
// gigabytes is taken apart as fast as a short one.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_file.h"

namespace vellumar::app {

// The most parts one level of a segment is taken into, the most of a value shown, and how much of
// a segment is taken apart at all.
inline constexpr std::size_t kMostHl7Parts = 5000;
inline constexpr std::size_t kShownHl7ValueBytes = 1000;
inline constexpr std::size_t kTakenApartHl7Bytes = std::size_t{4} << 20;

struct Hl7Part {
  hl7::PartLevel level = hl7::PartLevel::Field;
  std::size_t field = 0;         // as HL7 numbers it: MSH-1 is the field separator
  std::size_t repetition = 0;    // from 1; 0 when the field does not repeat
  std::size_t component = 0;     // from 1; 0 for the field or repetition as a whole
  std::size_t subcomponent = 0;  // from 1; 0 for the component as a whole
  std::string name;
  std::string_view dataType;
  std::string_view value;  // within the segment's text
};

struct Hl7PartList {
  std::vector<Hl7Part> parts;
  bool more = false;  // the level holds more than kMostHl7Parts
};

// One segment with the delimiters and dictionary version of its message. The text must outlive
// it and the parts it gives.
class Hl7SegmentParts {
 public:
  Hl7SegmentParts(std::string_view segment, hl7::Hl7Delimiters delimiters, std::size_t version);

  std::string_view identifier() const { return m_identifier; }
  // Whether the segment is longer than the part taken apart (kTakenApartHl7Bytes).
  bool cut() const { return m_cut; }
  std::string_view description() const;
  // The segment's fields, the identifier left out.
  Hl7PartList fields() const;
  // The parts one level below: a field's repetitions when it repeats, else its components; a
  // repetition's components; a component's subcomponents. None where the part does not divide.
  Hl7PartList below(const Hl7Part& part) const;
  // Whether below() has parts, found without making them.
  bool dividesFurther(const Hl7Part& part) const;
  // "PID-5", "PID-3(2)", "PID-5.1", "PID-3(2).1", "PID-5.1.2".
  std::string ref(const Hl7Part& part) const;
  // The value as shown: cut at kShownHl7ValueBytes, escapes decoded where it divides no further.
  std::string shownValue(const Hl7Part& part) const;
  // The text of a coded field's code (the first component of its first repetition) in the
  // field's table; empty when nothing is known.
  std::string_view meaning(const Hl7Part& part) const;
  // Where the part's value begins in the segment's text.
  std::size_t offsetOf(const Hl7Part& part) const {
    return static_cast<std::size_t>(part.value.data() - m_segment.data());
  }

 private:
  bool divides(const Hl7Part& part) const;

  std::string_view m_segment;
  hl7::Hl7Delimiters m_delimiters;
  std::size_t m_version;
  std::string_view m_identifier;
  bool m_header;  // MSH, FHS, BHS: the first field is the separator itself
  bool m_cut;
};

}  // namespace vellumar::app
