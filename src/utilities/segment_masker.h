#pragma once
// Masks one X12 segment in place: the elements the standard list names (names, addresses, claim and
// policy numbers), and in strict mode every element the segment catalogue calls identifying,
// dates keeping their year.

#include <cstdint>
#include <string>
#include <string_view>

#include "x12/delimiters.h"

namespace vellumar::utilities {

// The identifier of a segment as the segment table reads it: the bytes before the first element
// separator without line breaks, blanks around them and a byte-order mark before them.
std::string segmentIdentifier(std::string_view segment, char elementSeparator);

// The elements of a segment that the standard list masks (bit k: element k), found by the
// identifier's beginning, so that NM1 also covers a misspelt NM1X.
std::uint64_t standardListElements(std::string_view identifier);

// Whether any rule speaks of the identifier: in strict mode a segment the catalogue knows; in
// the standard mode one the list names by its beginning or the catalogue knows.
bool matchesRule(std::string_view identifier, bool strict);

struct SegmentMasking {
  bool strict = false;
  bool firstSegment = false;  // the file's ISA, copied unchanged unless strict
};

struct MaskedSegment {
  bool blank = true;       // nothing but blanks and line breaks
  bool unmatched = false;  // its identifier matches no rule (strict: all its elements masked)
  std::string identifier;  // as the table reads it, for an unmatched segment only
};

// CTLD49200B in place: [begin, end) is the segment without its terminator.
MaskedSegment maskSegmentInPlace(char* begin, char* end, const x12::Delimiters& delimiters,
                                 SegmentMasking masking);

// Masks bytes as text: digits "0", letters "X" and "x", in strict mode bytes above 127 "X";
// `keep` (the sub-element separator) stays whatever it is.
void maskTextInPlace(char* begin, char* end, char keep, bool strict);

}  // namespace vellumar::utilities
