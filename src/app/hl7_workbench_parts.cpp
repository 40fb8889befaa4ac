/*
 * Splits a segment one level at a time: fields() gives the top level, and below() the next level
 * of the part it is handed, down to subcomponents. Part values are views into the segment's text,
 * which has to outlive them. ref(), shownValue() and meaning() then describe a single part. The
 * bytes looked at and the pieces per split are both capped, which bounds the work on a huge
 * segment.
 */
#include "app/hl7_workbench_parts.h"

#include "app/workbench_panes.h"
#include "hl7/hl7_escapes.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"

namespace vellumar::app {

namespace {

using hl7::PartLevel;

char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// The pieces of a text at a separator, no more than kMostHl7Parts of them.
std::vector<std::string_view> boundedPieces(std::string_view text, char separator, bool& more) {
  // One slot beyond the limit tells a text with exactly that many pieces from one with more. Were
  // the limit 3, a|b|c|d would count 4, set `more` and keep a, b and c.
  std::vector<std::string_view> pieces(kMostHl7Parts + 1);
  const std::size_t count = hl7::firstPieces(text, separator, pieces);
  more = count > kMostHl7Parts;
  pieces.resize(std::min(count, kMostHl7Parts));
  return pieces;
}

}  // namespace

// m_cut has to measure the parameter: m_segment is already shortened, so its size can't exceed the
// limit.
Hl7SegmentParts::Hl7SegmentParts(std::string_view segment, hl7::Hl7Delimiters delimiters,
                                 std::size_t version)
    : m_segment(segment.substr(0, kTakenApartHl7Bytes)),
      m_delimiters(std::move(delimiters)),
      m_version(version),
      m_identifier(hl7::pieceOf(m_segment, 1, firstOf(m_delimiters.field))),
      m_header(hl7::isHeaderSegment(m_identifier)),
      m_cut(segment.size() > kTakenApartHl7Bytes) {}

std::string_view Hl7SegmentParts::description() const {
  return hl7::segmentDescription(m_identifier, m_version);
}

Hl7PartList Hl7SegmentParts::fields() const {
  Hl7PartList list;
  const char separator = firstOf(m_delimiters.field);
  if (separator == '\0') return list;
  const std::vector<std::string_view> pieces = boundedPieces(m_segment, separator, list.more);
  auto add = [&](std::size_t field, std::string_view value) {
    const hl7::FieldDefinition definition = hl7::fieldDefinition(m_identifier, field, m_version);
    Hl7Part part;
    part.field = field;
    part.name = hl7::fieldName(m_identifier, field, m_version);
    part.dataType = definition.dataType;
    part.value = value;
    list.parts.push_back(std::move(part));
  };
  // A header's first field is the separator itself, between the identifier and the next field.
  if (m_header && m_segment.size() > 3) add(1, m_segment.substr(3, 1));
  // PID|1|A splits into PID, 1 and A, and piece 2 is field 1. In MSH|^~\&|APP the separator has
  // taken number 1, so piece 2 is field 2 and APP is field 3.
  for (std::size_t p = 2; p <= pieces.size(); ++p) add(m_header ? p : p - 1, pieces[p - 1]);
  return list;
}

// Fields 1 and 2 of a header hold the delimiters themselves, so splitting them would take them for
// data.
bool Hl7SegmentParts::divides(const Hl7Part& part) const {
  return !(part.level == PartLevel::Field && m_header && part.field <= 2) &&
         part.level != PartLevel::Subcomponent;
}

// Tells whether below() would find parts, by searching for the delimiters without splitting.
bool Hl7SegmentParts::dividesFurther(const Hl7Part& part) const {
  if (!divides(part)) return false;
  auto holds = [&](const std::string& delimiter) {
    return !delimiter.empty() && part.value.find(delimiter.front()) != std::string_view::npos;
  };
  if (part.level == PartLevel::Field && holds(m_delimiters.repetition)) return true;
  return holds(part.level == PartLevel::Component ? m_delimiters.subcomponent
                                                  : m_delimiters.component);
}

// A field with one repetition skips that level and goes straight to components. With ~ and ^ as
// delimiters, PID field 3 holding A^B~C gives two repetitions; below the first lie A and B, and
// B's reference is PID-3(1).2.
Hl7PartList Hl7SegmentParts::below(const Hl7Part& part) const {
  Hl7PartList list;
  if (!divides(part)) return list;
  if (part.level == PartLevel::Field) {
    bool more = false;
    const auto repetitions = boundedPieces(part.value, firstOf(m_delimiters.repetition), more);
    if (repetitions.size() > 1) {
      list.more = more;
      for (std::size_t k = 0; k < repetitions.size(); ++k) {
        Hl7Part repetition = part;
        repetition.level = PartLevel::Repetition;
        repetition.repetition = k + 1;
        repetition.value = repetitions[k];
        list.parts.push_back(std::move(repetition));
      }
      return list;
    }
  }
  const bool toSubcomponents = part.level == PartLevel::Component;
  const char separator =
      firstOf(toSubcomponents ? m_delimiters.subcomponent : m_delimiters.component);
  bool more = false;
  const auto pieces = boundedPieces(part.value, separator, more);
  // A single piece is the part itself and would only repeat it one level down.
  if (pieces.size() <= 1) return list;
  list.more = more;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const hl7::ComponentDefinition definition =
        hl7::componentDefinition(part.dataType, k + 1, m_version);
    // The copy keeps the outer numbers, from which ref() builds the reference. The data type set
    // below is what a component's subcomponents are later looked up by.
    Hl7Part piece = part;
    piece.level = toSubcomponents ? PartLevel::Subcomponent : PartLevel::Component;
    (toSubcomponents ? piece.subcomponent : piece.component) = k + 1;
    piece.name = std::string(definition.name);
    piece.dataType = definition.dataType;
    piece.value = pieces[k];
    list.parts.push_back(std::move(piece));
  }
  return list;
}

std::string Hl7SegmentParts::ref(const Hl7Part& part) const {
  std::string text(m_identifier);
  text += '-';
  text += std::to_string(part.field);
  if (part.repetition != 0) text += '(' + std::to_string(part.repetition) + ')';
  if (part.component != 0) text += '.' + std::to_string(part.component);
  if (part.subcomponent != 0) text += '.' + std::to_string(part.subcomponent);
  return text;
}

std::string Hl7SegmentParts::shownValue(const Hl7Part& part) const {
  const std::string_view value = part.value.substr(0, kShownHl7ValueBytes);
  std::string shown = !dividesFurther(part) && divides(part)
                          ? hl7::decodeEscapes(value, m_delimiters)
                          : std::string(value);
  if (part.value.size() > kShownHl7ValueBytes) shown += " ...";
  return shown;
}

std::string_view Hl7SegmentParts::meaning(const Hl7Part& part) const {
  if (part.level != PartLevel::Field && part.level != PartLevel::Repetition) return {};
  const hl7::FieldDefinition definition = hl7::fieldDefinition(m_identifier, part.field, m_version);
  if (definition.table == 0) return {};
  std::string_view code = part.value;
  // A field with repetitions takes its meaning from the first: M^X~F gives M^X here, then M. A
  // repetition already stands alone, so it skips this step.
  if (part.level == PartLevel::Field)
    code = hl7::pieceOf(code, 1, firstOf(m_delimiters.repetition));
  code = hl7::pieceOf(code, 1, firstOf(m_delimiters.component));
  return code.empty() ? std::string_view() : hl7::codeDescription(definition.table, code);
}

}  // namespace vellumar::app
