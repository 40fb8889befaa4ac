#pragma once
// Where a table's interchanges and sets begin and where its envelope trailers lie, so that cutting
// one set or interchange costs that set's rows, not the whole table's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::x12 {

// What an identifier is to the index, as bits; 0 for most.
enum EnvelopeMark : std::uint8_t {
  kBeginsIsa = 1,
  kExactlyIsa = 2,
  kExactlyGs = 4,
  kExactlySt = 8,
  kBeginsSe = 16,
  kExactlyGe = 32,
  kExactlyIea = 64,
  kExactlySe = 128,
};
std::uint8_t envelopeMarks(std::string_view identifier);

// Row numbers from 1, ascending; 0 where there is no such row.
struct EnvelopeIndex {
  std::vector<std::size_t>
      interchanges;                    // identifier begins with "ISA" (the last row never counts)
  std::vector<std::size_t> isaRows;    // exactly "ISA"
  std::vector<std::size_t> gsRows;     // exactly "GS"
  std::vector<std::size_t> sets;       // exactly "ST"
  std::vector<std::size_t> setEnds;    // exactly "SE"
  std::vector<std::size_t> groupEnds;  // exactly "GE"
  std::vector<std::size_t> interchangeEnds;  // exactly "IEA"
  std::size_t firstSe = 0;                   // begins with "SE"

  // Rows are added in ascending order; `rowCount` is the table's.
  void add(std::size_t row, std::uint8_t marks, std::size_t rowCount);
  std::size_t firstIsa() const { return isaRows.empty() ? 0 : isaRows.front(); }
  std::size_t firstGs() const { return gsRows.empty() ? 0 : gsRows.front(); }
  // The rows exactly `identifier` among all but the table's last; nullptr for an identifier not
  // indexed.
  const std::vector<std::size_t>* exactly(std::string_view identifier) const;
  // Every row exactly ISA, GS, ST, SE, GE or IEA, ascending.
  std::vector<std::size_t> envelopeRows() const;
};

// One walk over the identifiers; tables keep the result (SegmentTable::envelopeIndex), and the
// table build makes it as it goes.
EnvelopeIndex indexEnvelopes(const SegmentTable& table);

// The index of a table made of some of a source table's rows, kept in order (the merge): only the
// copied rows that were envelope rows of the source are looked at, not every row.
class EnvelopeCarrier {
 public:
  explicit EnvelopeCarrier(const SegmentTable& source);
  // Rows first .. last of the source became the rows from `newFirst` on; called in ascending
  // order.
  void copied(std::size_t first, std::size_t last, std::size_t newFirst) {
    if (last >= m_sourceFirstSe && m_firstSeFrom == 0) {
      m_firstSeFrom = newFirst + (std::max(first, m_sourceFirstSe) - first);
    }
    while (m_next < m_rows.size() && m_rows[m_next] < first) ++m_next;
    while (m_next < m_rows.size() && m_rows[m_next] <= last) {
      m_found.emplace_back(m_rows[m_next], newFirst + (m_rows[m_next] - first));
      ++m_next;
    }
  }
  // What a carrier told of the copies after this one's heard (the next part of a merge in parts).
  void append(const EnvelopeCarrier& later);
  std::shared_ptr<const EnvelopeIndex> finish(const SegmentTable& target) const;

 private:
  std::vector<std::size_t> m_rows;  // the source's envelope rows, ascending
  std::size_t m_next = 0;
  std::size_t m_sourceFirstSe;
  std::size_t m_firstSeFrom = 0;  // no row before this one in the new table begins with "SE"
  std::vector<std::pair<std::size_t, std::size_t>> m_found;  // (source row, new row)
};

// The first of `rows` at or after `from`; 0 when there is none.
std::size_t firstAtOrAfter(const std::vector<std::size_t>& rows, std::size_t from);

}  // namespace vellumar::x12
