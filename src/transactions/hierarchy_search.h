#pragma once
// Finding a field's segment among an item's rows, as the 277 and 270/271 accessors read them, and
// the forms their values are shown in.

#include <cstddef>
#include <string>
#include <string_view>

#include "transactions/hierarchy_items.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

// Where a value is read: the first segment whose identifier begins with `segment` and whose
// element 01 begins with `qualifier`; with `after` set, the first such segment following the first
// qualifying `after` segment ("N3 after NM1*IL").
struct SegmentPath {
  std::string_view segment;
  std::string_view qualifier;
  std::string_view after;
  std::string_view afterQualifier;
};

// The row the path reads among `rows`; 0 when there is none. A segment read after another is
// looked for up to the next `after` segment of any qualifier, so that the subscriber's address is
// never the patient's or the dependent's.
std::size_t findSegment(const x12::SegmentTable& table, RowRange rows, const SegmentPath& path);

// Element n of a row (n = 0: the identifier), or component c (from 1) of it when c > 0; empty
// for row 0.
std::string_view valueAt(const x12::SegmentTable& table, std::size_t row, int element,
                         int component = 0);

// A CCYYMMDD date as MM/DD/CCYY; any other length gives an empty text.
std::string dateForm(std::string_view ccyymmdd);

// An amount with ".00" appended when it has no decimal point ("" reads ".00"), and "00" when the
// point is its last character.
std::string amountForm(std::string_view amount);

// True when the text holds nothing but blanks.
bool isBlank(std::string_view text);

// Pads the text with blanks on the right to `width` characters (never cuts it).
void padTo(std::string& text, std::size_t width);

// The leading number of a settings list value (blanks and a sign allowed before it); 0 when the
// value does not begin with one.
int settingsNumber(std::string_view text);

}  // namespace vellumar::transactions
