#pragma once
// The single-item extract: a complete interchange holding the header of a transaction set and one
// item only (an 837 claim group, an 835 remittance), so that it can be handed on as a file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/safe_file.h"
#include "x12/item_numbering.h"
#include "x12/segment_table.h"

namespace vellumar::claims837 {

// CTL394CONVF: the X12 text of item `itemNumber` (0: every item) of the set that holds it, in the
// table's own delimiters: the ISA and GS, the ST and the set's header rows, for an 837 the billing
// provider loop above the item's subscriber, the item's rows, then a rebuilt SE (segment count
// from ST to SE, the ST02), a GE (one set, the GS06) and an IEA (one group, the ISA13). An item
// that no row carries gives the header with the trailers; an empty table gives "".
std::string singleItemExtract(const x12::SegmentTable& table,
                              const std::vector<std::size_t>& itemStartIndex, int itemNumber,
                              x12::ItemNumbering numbering = x12::ItemNumbering::Set);

// Writes an extract through a temporary file renamed into place, so a failed write leaves the
// destination as it was; "" when written, else one line naming the file and the system's error
// (and a trace line).
std::string writeSingleItemExtract(const std::string& path, std::string_view text,
                                   shell::ReplaceExisting replace);

// The same, replacing an existing file; false when it cannot be written.
bool writeSingleItemExtract(const std::string& path, std::string_view text);

}  // namespace vellumar::claims837
