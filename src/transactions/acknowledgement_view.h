#pragma once
// What the 997/999 acknowledgement view shows (CTLD39408): nine labelled header lines and the
// error list, built once from the set's table for the window, the command line and the sheet.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/acknowledgement_error_list.h"
#include "transactions/acknowledgement_header.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

inline constexpr std::string_view kAcknowledgementViewTitle = "997/999 Acknowledgement";
inline constexpr std::string_view kErrorListHeading = "Error Information";

// The nine header lines, from the top: error count, interchange control number, date-time,
// code and note, group control number, set control number, set acknowledgement and set error.
inline constexpr std::size_t kHeaderLineCount = 9;

struct AcknowledgementView {
  AcknowledgementHeader header;
  AcknowledgementErrorList errors;
  std::vector<std::string> headerLines;  // kHeaderLineCount labelled lines
};

// The labelled header lines for a header and an error count.
std::vector<std::string> acknowledgementHeaderLines(const AcknowledgementHeader& header,
                                                    std::size_t errorCount);

// CTLD39408's content for the acknowledgement in `table`.
AcknowledgementView buildAcknowledgementView(const x12::SegmentTable& table);

// The view as text lines, for the command line and golden texts: the title, the header lines,
// the list heading and the error list.
std::vector<std::string> acknowledgementViewText(const AcknowledgementView& view);

}  // namespace vellumar::transactions
