#pragma once
// The remittance listing's texts: one line per CLP remittance (patient name and the billed, paid
// and patient-responsibility amounts), the column heading, the numbered rows and the two totals.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

inline constexpr std::string_view kRemittanceListingHeading =
    "Remittance Items                        Billed    Paid    Patient Responsibility";

// Where a remittance's patient (QC) and insured (IL) name rows lie: the first and the last, as
// distances from its CLP row; 0 and 0 when it has none, kFar when one lies too far to say.
struct RemittanceNameRows {
  static constexpr std::uint16_t kFar = 0xFFFF;
  std::uint16_t first = 0;
  std::uint16_t last = 0;
};

struct RemittanceListing {
  // The CLP row of each remittance in order: its line is made from the table when it is asked
  // for, so that a listing of millions of remittances keeps a number each, not a text.
  std::vector<std::size_t> clpRows;
  std::vector<RemittanceNameRows> nameRows;  // one per CLP row
  std::size_t rowsEnd = 1;                   // the row after the last one the listing read
  std::size_t remittances = 0;               // CLP rows of the whole table
  std::string billedTotal = "0";
  std::string paidTotal = "0";
  std::string responsibilityTotal = "0";
  // One line per remittance; a single empty line for a table without CLP rows.
  std::size_t lineCount() const { return clpRows.empty() ? 1 : clpRows.size(); }
};

// A part of fewer rows costs more in its thread than it saves.
inline constexpr std::size_t kRowsWorthAPart = std::size_t{1} << 19;

// The listing lines and totals, from one walk over every row of the table, in `parts` parts at
// once; 0 leaves the number of parts to the table's size and the machine's threads.
RemittanceListing buildRemittanceListing(const x12::SegmentTable& table, unsigned parts = 0);

// "n claim(s)  Billed = $…   Paid = $…" and "Patient Responsibility = $…".
std::string firstTotalLine(const RemittanceListing& listing);
std::string secondTotalLine(const RemittanceListing& listing);

// Line `index` (from 0) of the listing of `table`: the names of the patient and insured rows after
// the remittance's CLP, padded, and its billed, paid and patient-responsibility amounts; empty
// for a remittance without such a name row (and for the one line of a listing without any).
std::string remittanceLine(const x12::SegmentTable& table, const RemittanceListing& listing,
                           std::size_t index);
void appendRemittanceLine(std::string& text, const x12::SegmentTable& table,
                          const RemittanceListing& listing, std::size_t index);

// Row k of the list (from 1): k, a blank and listing line k.
std::string remittanceDisplayText(const x12::SegmentTable& table, const RemittanceListing& listing,
                                  std::size_t k);
void appendRemittanceDisplayText(std::string& text, const x12::SegmentTable& table,
                                 const RemittanceListing& listing, std::size_t k);

}  // namespace vellumar::transactions
