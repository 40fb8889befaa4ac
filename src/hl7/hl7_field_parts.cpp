/*
 * Splits HL7 text into fields, repetitions, components and subcomponents without copying it: the
 * pieces are views, so the caller must keep the text alive while using them. At the bottom are
 * searches for a separator and splitters built on them; above these, the field functions turn
 * HL7's numbering into piece numbers, which differ between header segments and the rest. The part
 * functions join each piece with its name and data type from the dictionary, one level at a time,
 * so a caller descends by passing a returned part back in. A delimiter that is not declared is
 * carried as a zero byte and means that the text does not divide.
 */
#include "hl7/hl7_field_parts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"

namespace vellumar::hl7 {
namespace {

char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// Pieces of a text at a separator; one piece, the whole text, when there is no separator.
std::vector<std::string_view> piecesOf(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  if (separator == '\0') {
    pieces.push_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // A separator at the end yields a last empty piece, so "a~" gives "a" and "", and an empty
    // text gives one empty piece.
    pieces.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) break;
    start = end + 1;
  }
  return pieces;
}

// The first `separator` in [at, end), or end; eight bytes are tested at once.
const char* findSeparator(const char* at, const char* end, char separator) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  // The separator repeated in all eight bytes; XOR with it turns each matching byte of the word
  // into zero.
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(separator);
  while (end - at >= 8) {
    std::uint64_t word;
    // Copied with memcpy because `at` need not be aligned for an eight-byte read.
    std::memcpy(&word, at, sizeof word);
    word ^= pattern;
    // Nonzero exactly when some byte of the word is zero, that is, when a separator is among these
    // eight. The test does not say where, so the loop below finds the place byte by byte, as it
    // does for a tail shorter than eight.
    if (((word - kOnes) & ~word & kHighBits) != 0) break;
    at += 8;
  }
  while (at < end && *at != separator) ++at;
  return at;
}

}  // namespace

std::size_t firstPieces(std::string_view text, char separator, std::span<std::string_view> pieces) {
  // Clears the caller's old views first, so entries beyond the text's pieces read as empty.
  std::fill(pieces.begin(), pieces.end(), std::string_view());
  if (pieces.empty()) return 0;
  if (separator == '\0') {
    pieces[0] = text;
    return 1;
  }
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* start = begin;
  std::size_t count = 0;
#ifdef __SSE2__
  // The separators of sixteen bytes found at once, then taken one by one: most pieces are short.
  const __m128i wanted = _mm_set1_epi8(separator);
  for (const char* block = begin; end - block >= 16; block += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    // Bit k is set when byte k of the block is a separator.
    auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    while (found != 0) {
      // The lowest set bit is the next separator in text order, and `found &= found - 1` below
      // clears it. With bits 3 and 6 set, the pieces end at block + 3 and then at block + 6.
      const char* const stop = block + __builtin_ctz(found);
      pieces[count++] = std::string_view(start, static_cast<std::size_t>(stop - start));
      if (count == pieces.size()) return count;
      start = stop + 1;
      found &= found - 1;
    }
  }
#endif
  // Takes what the blocks left: the piece that was still open, from `start`, and a tail of under
  // sixteen bytes. Without SSE2 it does the whole text.
  while (count < pieces.size()) {
    const char* const stop = findSeparator(start, end, separator);
    pieces[count++] = std::string_view(start, static_cast<std::size_t>(stop - start));
    if (stop == end) break;
    start = stop + 1;
  }
  return count;
}

std::string_view pieceOf(std::string_view text, std::size_t n, char separator) {
  // Pieces count from 1. The zero test also catches a caller's field + 1 that has wrapped round.
  if (n == 0) return {};
  if (separator == '\0') return n == 1 ? text : std::string_view();
  const char* at = text.data();
  const char* const end = at + text.size();
  for (std::size_t piece = 1; piece < n; ++piece) {
    at = findSeparator(at, end, separator);
    // The text ran out before piece n. A separator as the last byte does not end here: piece 2 of
    // "a|" exists and is empty.
    if (at == end) return {};
    ++at;
  }
  return std::string_view(at, static_cast<std::size_t>(findSeparator(at, end, separator) - at));
}

std::size_t pieceCount(std::string_view text, char separator) {
  if (separator == '\0') return 1;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

SegmentFields::SegmentFields(std::string_view segment, const Hl7Delimiters& delimiters)
    : m_segment(segment) {
  const char separator = firstOf(delimiters.field);
  m_identifier = pieceOf(segment, 1, separator);
  m_header = isHeaderSegment(m_identifier);
  // Holds the start of each piece, the identifier's included, so its size is the number of pieces.
  m_starts.push_back(0);
  if (separator == '\0') return;
  for (std::size_t at = segment.find(separator); at != segment.npos;
       at = segment.find(separator, at + 1)) {
    m_starts.push_back(at + 1);
  }
}

std::size_t SegmentFields::count() const {
  // "MSH|^~\&|A" has three pieces and its highest field is 3, because the separator counts as
  // field 1. "PID|1|2" has three pieces but its highest field is 2.
  return m_header ? m_starts.size() : m_starts.size() - 1;
}

std::string_view SegmentFields::field(std::size_t field) const {
  if (field == 0) return m_identifier;
  if (m_header && field == 1)
    return m_segment.substr(std::min<std::size_t>(m_segment.size(), 3), 1);
  // In "PID|7||Doe" the starts are 0, 4, 6 and 7. Field 3 is piece 4, bytes 7 to 10; field 2 is
  // piece 3, which starts at 6 and ends at 7 - 1 = 6, so it is empty.
  const std::size_t piece = m_header ? field : field + 1;  // from 1
  if (piece == 0 || piece > m_starts.size()) return {};
  const std::size_t start = m_starts[piece - 1];
  const std::size_t end = piece < m_starts.size() ? m_starts[piece] - 1 : m_segment.size();
  return m_segment.substr(start, end - start);
}

// Walks the segment from its start on each call; SegmentFields gives the same numbering from one
// walk and suits a caller that reads many fields.
std::string_view segmentField(std::string_view segment, std::size_t field,
                              const Hl7Delimiters& delimiters) {
  const char separator = firstOf(delimiters.field);
  const std::string_view identifier = pieceOf(segment, 1, separator);
  if (field == 0) return identifier;
  if (isHeaderSegment(identifier)) {
    // MSH-1 is the separator itself; the pieces after it are numbered from 2.
    if (field == 1) return segment.substr(std::min<std::size_t>(segment.size(), 3), 1);
    return pieceOf(segment, field, separator);
  }
  return pieceOf(segment, field + 1, separator);
}

std::size_t segmentFieldCount(std::string_view segment, const Hl7Delimiters& delimiters) {
  const char separator = firstOf(delimiters.field);
  const std::size_t pieces = pieceCount(segment, separator);
  return isHeaderSegment(pieceOf(segment, 1, separator)) ? pieces : pieces - 1;
}

std::vector<std::string_view> repetitionsOf(std::string_view segmentIdentifier, std::size_t field,
                                            std::string_view value,
                                            const Hl7Delimiters& delimiters) {
  // MSH-2 lists the delimiters themselves, so splitting it at the repetition character would cut
  // it in two.
  if (isHeaderSegment(segmentIdentifier) && field <= 2) return {value};
  return piecesOf(value, firstOf(delimiters.repetition));
}

FieldPart fieldPart(std::string_view segment, std::size_t field, const Hl7Delimiters& delimiters,
                    std::size_t version) {
  const std::string_view identifier = segmentField(segment, 0, delimiters);
  const FieldDefinition definition = fieldDefinition(identifier, field, version);
  FieldPart part;
  part.level = PartLevel::Field;
  part.number = field;
  part.name = definition.name;
  part.dataType = definition.dataType;
  part.value = segmentField(segment, field, delimiters);
  return part;
}

std::vector<FieldPart> partsBelow(std::string_view segmentIdentifier, const FieldPart& part,
                                  const Hl7Delimiters& delimiters, std::size_t version) {
  std::vector<FieldPart> parts;
  // The separator and the encoding characters are shown whole, since they consist of delimiters.
  if (part.level == PartLevel::Field && isHeaderSegment(segmentIdentifier) && part.number <= 2)
    return parts;
  if (part.level == PartLevel::Field) {
    const auto repetitions = repetitionsOf(segmentIdentifier, part.number, part.value, delimiters);
    // "A^B~C^D" gives two repetitions, which keep the field's name and type; each one passed in
    // again gives its two components. A field that does not repeat skips that level and goes
    // straight to components.
    if (repetitions.size() > 1) {
      for (std::size_t k = 0; k < repetitions.size(); ++k) {
        parts.push_back({PartLevel::Repetition, k + 1, part.name, part.dataType, repetitions[k]});
      }
      return parts;
    }
  }
  if (part.level == PartLevel::Subcomponent) return parts;
  const bool toSubcomponents = part.level == PartLevel::Component;
  const char separator = firstOf(toSubcomponents ? delimiters.subcomponent : delimiters.component);
  const auto pieces = piecesOf(part.value, separator);
  // A single piece would only repeat the part itself, so an empty list tells the caller to stop
  // descending.
  if (pieces.size() <= 1) return parts;
  const PartLevel level = toSubcomponents ? PartLevel::Subcomponent : PartLevel::Component;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // The name comes from the data type of the part above and the position in it, so the type set
    // here is what names the next level down.
    const ComponentDefinition definition = componentDefinition(part.dataType, k + 1, version);
    parts.push_back({level, k + 1, definition.name, definition.dataType, pieces[k]});
  }
  return parts;
}

}  // namespace vellumar::hl7
