#pragma once
// The parts of an HL7 field as HL7 numbers them: field n of a segment (MSH-1 the field separator
// itself, MSH-2 the encoding characters), its repetitions, components and subcomponents, each
// named from the version's data types.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_file.h"

namespace vellumar::hl7 {

// Piece n (from 1) of the text split at `separator`; empty when there are fewer pieces.
std::string_view pieceOf(std::string_view text, std::size_t n, char separator);
// The first pieces of the text (as many as `pieces` holds) in one walk; those beyond the text are
// empty. Returns how many the text has, up to the size of `pieces`.
std::size_t firstPieces(std::string_view text, char separator, std::span<std::string_view> pieces);

// The number of pieces: the separators plus one.
std::size_t pieceCount(std::string_view text, char separator);

// Calls `visit(n, piece)` for every piece (n from 1) of the text split at `separator`, without
// gathering them: a field may repeat a million times.
template <typename Visit>
void forEachPiece(std::string_view text, char separator, Visit&& visit) {
  std::size_t n = 1;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = separator == '\0' ? text.npos : text.find(separator, start);
    visit(n++, text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) return;
    start = end + 1;
  }
}

// A segment's fields found once, so that a segment of a million fields is read in one walk.
class SegmentFields {
 public:
  SegmentFields(std::string_view segment, const Hl7Delimiters& delimiters);
  std::string_view identifier() const { return m_identifier; }
  // The highest field number the segment holds.
  std::size_t count() const;
  // Field `field` as HL7 numbers it; the identifier for 0.
  std::string_view field(std::size_t field) const;

 private:
  std::string_view m_segment;
  std::string_view m_identifier;
  bool m_header;  // MSH, FHS, BHS: field 1 is the separator itself
  std::vector<std::size_t> m_starts;
};

// Field `field` (from 1) of a segment as HL7 numbers it; the identifier for field 0.
std::string_view segmentField(std::string_view segment, std::size_t field,
                              const Hl7Delimiters& delimiters);
// The highest field number the segment holds.
std::size_t segmentFieldCount(std::string_view segment, const Hl7Delimiters& delimiters);

// A field's repetitions: MSH-1 and MSH-2 never repeat, whatever characters they hold.
std::vector<std::string_view> repetitionsOf(std::string_view segmentIdentifier, std::size_t field,
                                            std::string_view value,
                                            const Hl7Delimiters& delimiters);

enum class PartLevel { Field, Repetition, Component, Subcomponent };

// One part of a field: its level, number (from 1), name, data type and text as it stands.
struct FieldPart {
  PartLevel level = PartLevel::Field;
  std::size_t number = 0;
  std::string_view name;
  std::string_view dataType;
  std::string_view value;
};

// The parts one level below `part` of a segment with the given identifier: a field's
// repetitions when it repeats, else its components; a repetition's components; a component's
// subcomponents. Empty when the part does not divide further.
std::vector<FieldPart> partsBelow(std::string_view segmentIdentifier, const FieldPart& part,
                                  const Hl7Delimiters& delimiters, std::size_t version);

// Field `field` of a segment as a part, named and typed from the dictionary.
FieldPart fieldPart(std::string_view segment, std::size_t field, const Hl7Delimiters& delimiters,
                    std::size_t version);

}  // namespace vellumar::hl7
