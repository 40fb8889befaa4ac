/*
 * Reads one message from its segments down to their smallest parts. The message object takes
 * delimiters and version from the message's first segment and hands them to each segment it opens.
 * A segment object keeps only a reference to those delimiters, so it must not outlive the message
 * object that made it.
 */
#include "app/hl7_message_depth.h"

#include "hl7/hl7_escapes.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"

namespace vellumar::app {

Hl7SegmentDepth::Hl7SegmentDepth(std::string_view segment, const hl7::Hl7Delimiters& delimiters,
                                 std::size_t version)
    : m_fields(segment, delimiters), m_delimiters(delimiters), m_version(version) {}

std::string_view Hl7SegmentDepth::description() const {
  return hl7::segmentDescription(identifier(), m_version);
}

Hl7Part Hl7SegmentDepth::field(std::size_t f) const {
  const hl7::FieldDefinition definition = hl7::fieldDefinition(identifier(), f, m_version);
  return {Hl7PartLevel::Field, f, definition.name, definition.dataType, m_fields.field(f)};
}

std::vector<Hl7Part> Hl7SegmentDepth::partsBelow(const Hl7Part& part) const {
  return hl7::partsBelow(identifier(), part, m_delimiters, m_version);
}

// The caller passes a single repetition, of which only the first component is looked up: "A^B"
// with component separator '^' gives "A". The identifier, field 0, has no code.
std::string_view Hl7SegmentDepth::meaning(const Hl7Part& field, std::string_view repetition) const {
  if (field.number == 0) return {};
  const hl7::FieldDefinition definition =
      hl7::fieldDefinition(identifier(), field.number, m_version);
  const char component = m_delimiters.component.empty() ? '\0' : m_delimiters.component[0];
  const std::string_view code = hl7::pieceOf(repetition, 1, component);
  return code.empty() ? std::string_view() : hl7::codeDescription(definition.table, code);
}

// The test also takes in field 0, the identifier of a header segment.
bool Hl7SegmentDepth::holdsDelimiters(const Hl7Part& field) const {
  return hl7::isHeaderSegment(identifier()) && field.number <= 2;
}

char Hl7SegmentDepth::repetitionSeparator() const {
  return m_delimiters.repetition.empty() ? '\0' : m_delimiters.repetition[0];
}

// The result points into either `value` or `storage`, so both must stay alive and unchanged while
// it is used. Without an escape sequence `storage` is left as it was.
std::string_view Hl7SegmentDepth::leafText(std::string_view value, std::string& storage) const {
  if (!hl7::hasEscapes(value, m_delimiters)) return value;
  storage = hl7::decodeEscapes(value, m_delimiters);
  return storage;
}

// m_first must stay declared before m_delimiters and m_version, whose initialisers read it.
Hl7MessageDepth::Hl7MessageDepth(const hl7::Hl7Segments& segments, std::size_t message)
    : m_segments(segments),
      m_first(segments.messageFirstSegment(message)),
      m_count(segments.messageSegmentCount(message)),
      m_delimiters(segments.delimiters(m_first)),
      m_version(segments.version(m_first)) {}

std::string_view Hl7MessageDepth::segment(std::size_t k) const {
  // Turns a number within the message into one within the file: with m_first 10, k = 1 gives 10
  // and k = 3 gives 12. k is not checked against m_count here.
  return m_segments.segment(m_first + k - 1);
}

Hl7SegmentDepth Hl7MessageDepth::segmentInDepth(std::size_t k) const {
  return Hl7SegmentDepth(segment(k), m_delimiters, m_version);
}

}  // namespace vellumar::app
