#pragma once
// Splitting one HL7 segment at a separator: its pieces (fields, components) and their number.

#include <cstddef>
#include <string_view>

namespace vellumar::hl7 {

// CTL48700C: piece p (from 1) of the text split at the separator, taken whole; empty when there
// are fewer pieces. An empty separator leaves the text one piece.
std::string_view fieldPiece(std::string_view text, std::size_t p, std::string_view separator);

// CTL48700E: the number of separators in the text (0 for an empty separator).
std::size_t separatorCount(std::string_view text, std::string_view separator);

}  // namespace vellumar::hl7
