#pragma once
// The HL7 segment view: one segment as numbered rows of field value and field name, with the
// segment's description. Names follow the message's version; coded values get their meaning.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_file.h"

namespace vellumar::hl7 {

// CTL48700D: the segment description; the viewer's own texts first, then the dictionary's in
// the version. Empty for an identifier neither knows.
std::string_view segmentDescription(std::string_view identifier, std::size_t version);

// CTL48700F: the name of field index i of a segment (i = 0 the identifier, "Segment Name"; for
// MSH i is the HL7 field number, for every other segment too). Empty when nothing names it.
std::string fieldName(std::string_view identifier, std::size_t index, std::size_t version);

// MSH, FHS and BHS: headers whose first field is the field separator itself, so that their
// pieces from the second on are numbered as fields.
bool isHeaderSegment(std::string_view identifier);

// The segment's identifier: its text before the first field separator.
std::string_view segmentIdentifier(std::string_view segment, std::string_view fieldSeparator);

// CTLD48701: the view's rows, one per field piece p: "p>" padded to 6 characters, the value, the
// whole padded to 24 characters (a longer value is not cut), then the field's name, followed by
// " (" + the code's description + ")" when the field holds a known code of its table.
std::vector<std::string> segmentViewLines(std::string_view segment, const Hl7Delimiters& delimiters,
                                          std::size_t version);

// Row p of the view in three parts, head + value + tail, so that a long value is never copied.
struct SegmentViewRow {
  std::string head;
  std::string_view value;
  std::string tail;
};
SegmentViewRow segmentViewRow(std::string_view identifier, std::size_t p, std::string_view value,
                              const Hl7Delimiters& delimiters, std::size_t version);

// Row p of the view, for the piece `value` of a segment with the given identifier.
std::string segmentViewLine(std::string_view identifier, std::size_t p, std::string_view value,
                            const Hl7Delimiters& delimiters, std::size_t version);

// Where each piece of the segment begins (the first at 0), so that row p is found at once.
std::vector<std::size_t> pieceStarts(std::string_view segment, std::string_view separator);

}  // namespace vellumar::hl7
