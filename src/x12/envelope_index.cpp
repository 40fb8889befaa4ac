/*
 * Files a table's envelope rows into lists by identifier, so that later questions about sets and
 * interchanges need no walk over the whole table. envelopeMarks turns an identifier into bits and
 * EnvelopeIndex::add files the row by them, both for the full walk of indexEnvelopes and for
 * EnvelopeCarrier. A carrier is built from the source table, told of each copied range in
 * ascending order, joined with the carriers of later parts by append, and asked for the new
 * table's index by finish.
 */
#include "x12/envelope_index.h"

#include <algorithm>
#include <string_view>

#include "x12/elements.h"

namespace vellumar::x12 {

std::uint8_t envelopeMarks(std::string_view id) {
  // Every identifier wanted here begins with one of these: most stop at this test.
  if (id.size() < 2 || (id[0] != 'I' && id[0] != 'S' && id[0] != 'G')) return 0;
  // Bits combine: "ISA" gets kBeginsIsa and kExactlyIsa (3), while a longer identifier that begins
  // with "ISA" gets kBeginsIsa alone (1).
  unsigned marks = 0;
  if (beginsWith(id, "ISA")) marks |= kBeginsIsa;
  if (id == "ISA") marks |= kExactlyIsa;
  if (beginsWith(id, "SE")) marks |= kBeginsSe;
  if (id == "GS") marks |= kExactlyGs;
  if (id == "ST") marks |= kExactlySt;
  if (id == "SE") marks |= kExactlySe;
  if (id == "GE") marks |= kExactlyGe;
  if (id == "IEA") marks |= kExactlyIea;
  return static_cast<std::uint8_t>(marks);
}

void EnvelopeIndex::add(std::size_t row, std::uint8_t marks, std::size_t rowCount) {
  // The last-row exception applies to this list alone; an IEA on the last row is still filed
  // below, where the search for missing trailers needs it.
  if ((marks & kBeginsIsa) != 0 && row < rowCount) interchanges.push_back(row);
  if ((marks & kExactlyIsa) != 0) isaRows.push_back(row);
  if ((marks & kExactlyGs) != 0) gsRows.push_back(row);
  if ((marks & kExactlySt) != 0) sets.push_back(row);
  if ((marks & kExactlySe) != 0) setEnds.push_back(row);
  if ((marks & kExactlyGe) != 0) groupEnds.push_back(row);
  if ((marks & kExactlyIea) != 0) interchangeEnds.push_back(row);
  if ((marks & kBeginsSe) != 0 && firstSe == 0) firstSe = row;
}

const std::vector<std::size_t>* EnvelopeIndex::exactly(std::string_view identifier) const {
  if (identifier == "ISA") return &isaRows;
  if (identifier == "GS") return &gsRows;
  if (identifier == "ST") return &sets;
  if (identifier == "SE") return &setEnds;
  if (identifier == "GE") return &groupEnds;
  if (identifier == "IEA") return &interchangeEnds;
  return nullptr;
}

std::vector<std::size_t> EnvelopeIndex::envelopeRows() const {
  std::vector<std::size_t> rows;
  rows.reserve(isaRows.size() + gsRows.size() + sets.size() + setEnds.size() + groupEnds.size() +
               interchangeEnds.size());
  // Each list is in order already: merging them costs their length, not a sort.
  for (const auto* list : {&isaRows, &gsRows, &sets, &setEnds, &groupEnds, &interchangeEnds}) {
    // Kept as an offset, not an iterator, because the insert moves the end. The six lists share no
    // row, so the result holds no duplicates.
    const auto middle = static_cast<std::ptrdiff_t>(rows.size());
    rows.insert(rows.end(), list->begin(), list->end());
    std::inplace_merge(rows.begin(), rows.begin() + middle, rows.end());
  }
  return rows;
}

EnvelopeIndex indexEnvelopes(const SegmentTable& table) {
  EnvelopeIndex index;
  const std::size_t rows = table.rowCount();
  for (std::size_t row = 1; row <= rows; ++row) {
    if (const std::uint8_t marks = envelopeMarks(table.identifier(row)); marks != 0) {
      index.add(row, marks, rows);
    }
  }
  return index;
}

EnvelopeCarrier::EnvelopeCarrier(const SegmentTable& source) {
  const std::shared_ptr<const EnvelopeIndex> index = source.envelopeIndex();
  for (const auto* list : {&index->interchanges, &index->isaRows, &index->gsRows, &index->sets,
                           &index->setEnds, &index->groupEnds, &index->interchangeEnds}) {
    m_rows.insert(m_rows.end(), list->begin(), list->end());
  }
  // The source's last row is left out of its interchanges, but may begin with "ISA".
  if (source.rowCount() > 0) m_rows.push_back(source.rowCount());
  // An exact "ISA" row usually sits in two of the lists and the last row may be listed already,
  // hence the sort and unique.
  std::sort(m_rows.begin(), m_rows.end());
  m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
  // One past the end means no copied range reaches an SE. Otherwise copied() maps the row: with
  // the first SE at 10, copied(8, 20, 3) gives 3 + (10 - 8) = 5.
  m_sourceFirstSe = index->firstSe == 0 ? source.rowCount() + 1 : index->firstSe;
}

void EnvelopeCarrier::append(const EnvelopeCarrier& later) {
  // The later part's rows follow this one's, so a start already known here comes first.
  if (m_firstSeFrom == 0) m_firstSeFrom = later.m_firstSeFrom;
  m_found.insert(m_found.end(), later.m_found.begin(), later.m_found.end());
}

std::shared_ptr<const EnvelopeIndex> EnvelopeCarrier::finish(const SegmentTable& target) const {
  auto index = std::make_shared<EnvelopeIndex>();
  const std::size_t rows = target.rowCount();
  // The new row holds what the source row held; the source may have been overwritten by now.
  for (const auto& found : m_found) {
    const std::size_t newRow = found.second;
    if (const std::uint8_t marks = envelopeMarks(target.identifier(newRow)); marks != 0) {
      // kBeginsSe is masked out because the carried rows lack identifiers that merely begin with
      // "SE"; the loop below finds firstSe instead.
      index->add(newRow, marks & ~kBeginsSe, rows);
    }
  }
  // Every row before the source's first SE was copied, so none before here begins with "SE".
  for (std::size_t row = m_firstSeFrom == 0 ? rows + 1 : m_firstSeFrom; row <= rows; ++row) {
    if (beginsWith(target.identifier(row), "SE")) {
      index->firstSe = row;
      break;
    }
  }
  return index;
}

// Needs ascending rows. With 3, 9, 15: from 9 gives 9, from 10 gives 15, from 16 gives 0, which is
// no row number.
std::size_t firstAtOrAfter(const std::vector<std::size_t>& rows, std::size_t from) {
  auto found = std::lower_bound(rows.begin(), rows.end(), from);
  return found == rows.end() ? 0 : *found;
}

}  // namespace vellumar::x12
