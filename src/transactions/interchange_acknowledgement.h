#pragma once
// A file of TA1 interchange acknowledgements without a set: each TA1 in words (control number,
// date and time, acknowledgement code and note), with the envelope it came in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

inline constexpr std::string_view kInterchangeAcknowledgementTitle =
    "View X12 TA1 Interchange Acknowledgement";
inline constexpr std::string_view kInterchangeAcknowledgementHeader = "Interchange Acknowledgement";
inline constexpr std::string_view kInterchangeAcknowledgementPrintTitle =
    "X12 TA1 Interchange Acknowledgement";

// True for a table that holds a TA1 and no transaction set.
bool holdsOnlyInterchangeAcknowledgements(const x12::SegmentTable& table);

// The sender and receiver of the table's first ISA, as one line; empty without an ISA.
std::string interchangeEnvelopeLine(const x12::SegmentTable& table);

// Every TA1 of the table in words, one block of lines each, separated by an empty line.
std::vector<std::string> interchangeAcknowledgementLines(const x12::SegmentTable& table);

}  // namespace vellumar::transactions
