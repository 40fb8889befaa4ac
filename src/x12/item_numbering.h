#pragma once
// Item numbers: which rows start the items a listing shows one line for, and the index of items.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "x12/head_word.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

enum class HlLevelCode { BillingProvider = 1, Subscriber = 2 };  // HL03 "20" and "22"

// CTL39400AN: HL rows (all but the last) whose HL03 begins with "20" or "22".
std::size_t countHlRows(const SegmentTable& table, HlLevelCode which);

// What the numbering pass needs to know of a row, decided once from its identifier (and HL03).
enum class NumberingKind : std::uint8_t {
  Other,
  Interchange,     // identifier exactly ISA
  Set,             // identifier exactly ST
  HlProvider,      // HL… with HL03 beginning "20"
  HlSubscriber,    // HL… with HL03 beginning "22"
  HlOther,
  Claim835,        // CLP…
  Ack997,          // AK3…, AK4…
  Ack999,          // IK3…, IK4…
  Message864,      // MSG…
};

NumberingKind numberingKind(std::string_view identifier, std::string_view text, char separator);
// The same with the identifier given by its head word and length.
NumberingKind numberingKind(HeadWord identifier, std::size_t length, std::string_view text,
                            char separator);

// The numbering pass: item numbers per set, file and interchange, and the running count of 837
// billing-provider HLs, on every row but the last.
void numberItems(SegmentTable& table);
// The same with every row's kind already known (from the build).
void numberItems(SegmentTable& table, const std::vector<NumberingKind>& kinds);

enum class ItemNumbering { File = 1, Set = 2, Interchange = 3 };

// CTL39400C: the first row of item 1, 2, 3 … in sequence; {1} when there are no items.
std::vector<std::size_t> itemStartIndex(const SegmentTable& table, ItemNumbering numbering);

}  // namespace vellumar::x12
