#include "x12/segment_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "x12/elements.h"
#include "x12/envelope_index.h"

namespace vellumar::x12 {

namespace {

// Below this a buffer is an ordinary heap block; from here on it gets pages of its own.
constexpr std::size_t kLargeBytes = std::size_t{1} << 21;

}  // namespace

char* allocateLarge(std::size_t bytes) {
  if (bytes < kLargeBytes) return static_cast<char*>(::operator new(bytes == 0 ? 1 : bytes));
  // Fresh anonymous pages on a huge-page boundary: the kernel zero-fills them once, and huge
  // pages cut the page faults of a gigabyte buffer from 250,000 to 500.
  const std::size_t length = (bytes + kLargeBytes - 1) / kLargeBytes * kLargeBytes;
  void* mapped = ::mmap(nullptr, length + kLargeBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargeBytes - 1) / kLargeBytes * kLargeBytes;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t slack = start + length + kLargeBytes - (aligned + length);
  // Pointers made from the mapping itself, not from the integers, keep its provenance.
  char* const alignedStart = static_cast<char*>(mapped) + (aligned - start);
  if (slack > 0) ::munmap(alignedStart + length, slack);
#if defined(MADV_HUGEPAGE)
  ::madvise(alignedStart, length, MADV_HUGEPAGE);
#endif
  return alignedStart;
}

void freeLarge(char* data, std::size_t bytes) {
  if (data == nullptr) return;
  if (bytes < kLargeBytes) {
    ::operator delete(data);
  } else {
    ::munmap(data, (bytes + kLargeBytes - 1) / kLargeBytes * kLargeBytes);
  }
}

TextStore::TextStore(std::size_t capacity)
    : m_data(allocateLarge(capacity)), m_capacity(capacity) {}

TextStore::TextStore(char* data, std::size_t size, std::function<void(char*, std::size_t)> release)
    : m_data(data), m_size(size), m_capacity(size), m_release(std::move(release)) {}

TextStore::~TextStore() {
  if (m_release) {
    m_release(m_data, m_capacity);
  } else {
    freeLarge(m_data, m_capacity);
  }
}

SegmentTable::SegmentTable(std::shared_ptr<TextStore> text, Delimiters delimiters)
    : m_text(std::move(text)), m_delimiters(delimiters) {}

SegmentTable SegmentTable::emptyCopy() const {
  return SegmentTable(m_text, m_delimiters);
}

SegmentTable SegmentTable::emptyCopyBorrowingTexts() const {
  // An alias without an owner: the same store, and no count to change.
  return SegmentTable(std::shared_ptr<TextStore>(std::shared_ptr<TextStore>(), m_text.get()),
                      m_delimiters);
}

std::uint32_t SegmentTable::recordFor(const ItemNumbers& numbers) {
  if (m_numbers.back() != numbers) m_numbers.push_back(numbers);
  return static_cast<std::uint32_t>(m_numbers.size() - 1);
}

void SegmentTable::appendRowFrom(const SegmentTable& source, std::size_t row) {
  appendRowFrom(source, row, source.itemNumbers(row));
}

void SegmentTable::appendRowFrom(const SegmentTable& source, std::size_t row,
                                 const ItemNumbers& numbers) {
  m_envelopes.clear();
  m_rows.push_back(source.rowData(row));
  const std::size_t newRow = m_rows.size();
  m_runs.append(newRow, recordFor(numbers));
  if (!source.m_wide.empty() || !m_wide.empty()) {
    m_wide.note(newRow, source.textOffset(row), source.text(row).size());
  }
  // The cursor is a guess from the last call; it is checked before it is trusted.
  const auto& positions = source.m_filePositions;
  std::size_t at = m_positionCursor;
  if (at > positions.size() || (at > 0 && positions[at - 1].first >= row)) at = 0;
  if (at < positions.size() && positions[at].first < row) {
    at = static_cast<std::size_t>(
        std::lower_bound(positions.begin() + static_cast<std::ptrdiff_t>(at), positions.end(), row,
                         [](const auto& entry, std::size_t r) { return entry.first < r; }) -
        positions.begin());
  }
  m_positionCursor = at;
  if (at < positions.size() && positions[at].first == row && positions[at].second != 0) {
    m_filePositions.emplace_back(newRow, positions[at].second);
  }
  if (!source.m_segmentNotes.empty()) {
    if (auto note = source.segmentErrorNote(row); !note.empty()) m_segmentNotes[newRow] = note;
  }
  if (!source.m_elementNotes.empty()) {
    if (auto note = source.elementErrorNote(row); !note.empty()) m_elementNotes[newRow] = note;
  }
}

namespace {

// The first entry of `entries` (sorted by row) at or after `row`.
template <typename Entries>
std::size_t firstEntryFrom(const Entries& entries, std::size_t row) {
  return static_cast<std::size_t>(
      std::lower_bound(entries.begin(), entries.end(), row,
                       [](const auto& entry, std::size_t r) { return entry.first < r; }) -
      entries.begin());
}

// Notes in `to` the wide texts of rows first .. last of `from`, which become the rows from
// `newFirst` on.
void carryWideTexts(const WideTexts& from, std::size_t first, std::size_t last,
                    std::size_t newFirst, WideTexts& to) {
  if (from.highs.empty() && from.longLengths.empty()) return;
  if (!from.highs.empty()) {
    std::size_t at = firstEntryFrom(from.highs, first + 1);  // past the one in force at `first`
    const std::uint32_t atFirst = at == 0 ? 0 : from.highs[at - 1].second;
    const std::uint32_t lastHigh = to.highs.empty() ? 0 : to.highs.back().second;
    if (atFirst != lastHigh) to.highs.emplace_back(newFirst, atFirst);
    for (; at < from.highs.size() && from.highs[at].first <= last; ++at) {
      to.highs.emplace_back(newFirst + (from.highs[at].first - first), from.highs[at].second);
    }
  }
  for (std::size_t at = firstEntryFrom(from.longLengths, first);
       at < from.longLengths.size() && from.longLengths[at].first <= last; ++at) {
    to.longLengths.emplace_back(newFirst + (from.longLengths[at].first - first),
                                from.longLengths[at].second);
  }
}

}  // namespace

void SegmentTable::Compactor::keep(std::size_t first, std::size_t last,
                                   const ItemNumbers& numbers) {
  SegmentTable& table = m_table;
  if (m_numbers.back() != numbers) m_numbers.push_back(numbers);
  const auto record = static_cast<std::uint32_t>(m_numbers.size() - 1);
  const std::size_t count = last - first + 1;
  const std::size_t to = m_kept;  // the run's first new row, less one
  carryWideTexts(table.m_wide, first, last, to + 1, m_wide);
  SegmentRow* rows = table.m_rows.data();
  if (to + 1 != first) std::memmove(rows + to, rows + first - 1, count * sizeof(SegmentRow));
  m_runs.append(to + 1, record);
  m_kept += count;
  // Positions are sorted by row and only ever move down, so they are rewritten where they lie.
  auto& positions = table.m_filePositions;
  while (m_positionsRead < positions.size() && positions[m_positionsRead].first < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < positions.size() && positions[m_positionsRead].first <= last) {
    const auto [row, position] = positions[m_positionsRead++];
    positions[m_positionsKept++] = {to + 1 + (row - first), position};
  }
  if (table.m_segmentNotes.empty() && table.m_elementNotes.empty()) return;
  for (std::size_t row = first; row <= last; ++row) {
    const std::size_t newRow = to + 1 + (row - first);
    if (auto note = table.segmentErrorNote(row); !note.empty()) m_segmentNotes[newRow] = note;
    if (auto note = table.elementErrorNote(row); !note.empty()) m_elementNotes[newRow] = note;
  }
}

void SegmentTable::Compactor::finish() {
  SegmentTable& table = m_table;
  table.m_envelopes.clear();
  table.m_rows.resize(m_kept);
  table.m_numbers = std::move(m_numbers);
  m_runs.truncate(m_kept);
  table.m_runs = std::move(m_runs);
  table.m_filePositions.resize(m_positionsKept);
  table.m_wide = std::move(m_wide);
  table.m_segmentNotes = std::move(m_segmentNotes);
  table.m_elementNotes = std::move(m_elementNotes);
  table.m_positionCursor = 0;
}

namespace {

// The first of `positions` (sorted by row) at or after `row`.
std::size_t firstPositionFrom(const std::vector<std::pair<std::size_t, std::uint64_t>>& positions,
                              std::size_t row) {
  return static_cast<std::size_t>(
      std::lower_bound(positions.begin(), positions.end(), row,
                       [](const auto& entry, std::size_t r) { return entry.first < r; }) -
      positions.begin());
}

}  // namespace

SegmentTable::KeepCounter::KeepCounter(const SegmentTable& table, std::size_t firstRow,
                                       bool firstPart)
    : m_table(table), m_positionsRead(firstPositionFrom(table.m_filePositions, firstRow)) {
  if (firstPart) m_previous = ItemNumbers{};  // the table's record 0
}

void SegmentTable::KeepCounter::keep(std::size_t first, std::size_t last,
                                     const ItemNumbers& numbers) {
  if (!m_first) m_first = numbers;
  m_last = numbers;
  if (!m_previous || *m_previous != numbers) ++m_counts.records;
  m_previous = numbers;
  m_counts.rows += last - first + 1;
  const auto& positions = m_table.m_filePositions;
  while (m_positionsRead < positions.size() && positions[m_positionsRead].first < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < positions.size() && positions[m_positionsRead].first <= last) {
    ++m_positionsRead;
    ++m_counts.positions;
  }
}

SegmentTable::PartCompactor::PartCompactor(SegmentTable& table, std::size_t firstRow,
                                           std::size_t endRow, const KeptCounts& before,
                                           std::vector<ItemNumbers>& records, bool firstPart)
    : m_table(table),
      m_firstIndex(firstRow - 1),
      m_firstPositionIndex(firstPositionFrom(table.m_filePositions, firstRow)),
      m_positionsEnd(firstPositionFrom(table.m_filePositions, endRow)),
      m_kept(before.rows),
      m_records(records),
      m_nextRecord(1 + before.records),
      m_positionsRead(m_firstPositionIndex),
      m_positionsKept(before.positions),
      m_firstPart(firstPart) {
  if (firstPart) m_lastNumbers = ItemNumbers{};  // record 0
}

void SegmentTable::PartCompactor::keep(std::size_t first, std::size_t last,
                                       const ItemNumbers& numbers) {
  if (!m_lastNumbers || *m_lastNumbers != numbers) {
    m_records[m_nextRecord++] = numbers;
    m_lastNumbers = numbers;
  }
  const auto record = static_cast<std::uint32_t>(m_nextRecord - 1);
  const std::size_t count = last - first + 1;
  carryWideTexts(m_table.m_wide, first, last, m_kept + 1, m_wide);
  SegmentRow* rows = m_table.m_rows.data();
  // Rows that land before the part's stretch are held: the part before may not have read them.
  const std::size_t held = m_kept < m_firstIndex ? std::min(count, m_firstIndex - m_kept) : 0;
  for (std::size_t i = 0; i < held; ++i) m_heldRows.emplace_back(m_kept + i, rows[first - 1 + i]);
  if (held < count) {
    const std::size_t to = m_kept + held;
    const std::size_t from = first - 1 + held;
    if (to != from) std::memmove(rows + to, rows + from, (count - held) * sizeof(SegmentRow));
  }
  const std::size_t to = m_kept;
  if (m_runs.empty() || m_runs.back().second != record) m_runs.emplace_back(to + 1, record);
  m_kept += count;
  auto& positions = m_table.m_filePositions;
  while (m_positionsRead < m_positionsEnd && positions[m_positionsRead].first < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < m_positionsEnd && positions[m_positionsRead].first <= last) {
    const auto [row, position] = positions[m_positionsRead++];
    const std::pair<std::size_t, std::uint64_t> moved{to + 1 + (row - first), position};
    if (m_positionsKept < m_firstPositionIndex) {
      m_heldPositions.emplace_back(m_positionsKept++, moved);
    } else {
      positions[m_positionsKept++] = moved;
    }
  }
}

void SegmentTable::PartCompactor::writeHeld() {
  // Every part has read the wide texts of its rows by now: the first part replaces them, each
  // after it adds its own.
  if (m_firstPart) {
    m_table.m_wide = WideTexts{};
    m_table.m_runs.clear();
  }
  m_table.m_wide.append(m_wide);
  m_wide = WideTexts{};
  for (const auto& [row, record] : m_runs) m_table.m_runs.append(row, record);
  m_runs.clear();
  for (const auto& [index, row] : m_heldRows) m_table.m_rows[index] = row;
  for (const auto& [index, position] : m_heldPositions) m_table.m_filePositions[index] = position;
  m_heldRows.clear();
  m_heldPositions.clear();
}

void SegmentTable::finishParts(const KeptCounts& total, std::vector<ItemNumbers> records) {
  m_envelopes.clear();
  m_rows.resize(total.rows);
  m_runs.truncate(total.rows);
  m_numbers = std::move(records);
  m_filePositions.resize(total.positions);
  m_positionCursor = 0;
}

std::shared_ptr<const EnvelopeIndex> SegmentTable::envelopeIndex() const {
  if (auto known = m_envelopes.get()) return known;
  // Two readers may both work it out the first time; the first one kept serves both.
  return m_envelopes.set(std::make_shared<const EnvelopeIndex>(indexEnvelopes(*this)));
}

std::string_view SegmentTable::trimmedIdentifier(std::string_view identifier) const {
  return trimIdentifier(identifier);
}

std::string_view SegmentTable::farIdentifier(std::string_view text, std::size_t searched) const {
  if (searched >= text.size()) return {};
  const void* hit =
      std::memchr(text.data() + searched, m_delimiters.elementSeparator, text.size() - searched);
  if (hit == nullptr) return {};
  const auto end = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
  return trimIdentifier(text.substr(0, end));
}

std::uint32_t SegmentTable::highBitsOf(std::size_t row) const {
  const auto& highs = m_wide.highs;
  auto after = std::upper_bound(highs.begin(), highs.end(), row,
                                [](std::size_t r, const auto& entry) { return r < entry.first; });
  return after == highs.begin() ? 0 : std::prev(after)->second;
}

std::uint32_t SegmentTable::longTextLength(std::size_t row) const {
  const auto& lengths = m_wide.longLengths;
  const std::size_t at = firstEntryFrom(lengths, row);
  return at < lengths.size() && lengths[at].first == row ? lengths[at].second : 0;
}

std::string_view SegmentTable::element(std::size_t row, std::size_t n) const {
  return x12::element(text(row), n, m_delimiters.elementSeparator);
}

std::optional<int> SegmentTable::level(std::size_t row) const {
  int value = at(row).level;
  if (value < 0) return std::nullopt;
  return value;
}

std::string_view SegmentTable::segmentErrorNote(std::size_t row) const {
  auto found = m_segmentNotes.find(row);
  return found == m_segmentNotes.end() ? std::string_view{} : std::string_view(found->second);
}

std::string_view SegmentTable::elementErrorNote(std::size_t row) const {
  auto found = m_elementNotes.find(row);
  return found == m_elementNotes.end() ? std::string_view{} : std::string_view(found->second);
}

std::uint64_t SegmentTable::filePosition(std::size_t row) const {
  auto found = std::lower_bound(m_filePositions.begin(), m_filePositions.end(), row,
                                [](const auto& entry, std::size_t r) { return entry.first < r; });
  return found != m_filePositions.end() && found->first == row ? found->second : 0;
}

void SegmentTable::setSegmentErrorNote(std::size_t row, std::string note) {
  if (note.empty()) {
    m_segmentNotes.erase(row);
  } else {
    m_segmentNotes[row] = std::move(note);
  }
}

void SegmentTable::setElementErrorNote(std::size_t row, std::string note) {
  if (note.empty()) {
    m_elementNotes.erase(row);
  } else {
    m_elementNotes[row] = std::move(note);
  }
}

void SegmentTable::setFilePosition(std::size_t row, std::uint64_t position) {
  // The build sets positions in row order.
  if (m_filePositions.empty() || m_filePositions.back().first < row) {
    if (position != 0) m_filePositions.emplace_back(row, position);
    return;
  }
  auto found = std::lower_bound(m_filePositions.begin(), m_filePositions.end(), row,
                                [](const auto& entry, std::size_t r) { return entry.first < r; });
  if (found != m_filePositions.end() && found->first == row) {
    found->second = position;
  } else {
    m_filePositions.insert(found, {row, position});
  }
}

void SegmentTable::setItemNumbers(std::size_t row, const ItemNumbers& numbers) {
  if (m_numbers[m_runs.recordOf(row)] == numbers) return;
  // Records are shared by runs of rows: reuse a neighbour's, or add one for this row alone.
  std::uint32_t record = 0;
  if (row > 1 && m_numbers[m_runs.recordOf(row - 1)] == numbers) {
    record = m_runs.recordOf(row - 1);
  } else if (row < m_rows.size() && m_numbers[m_runs.recordOf(row + 1)] == numbers) {
    record = m_runs.recordOf(row + 1);
  } else {
    m_numbers.push_back(numbers);
    record = static_cast<std::uint32_t>(m_numbers.size() - 1);
  }
  m_runs.assign(row, record, m_rows.size());
}

std::string SegmentTable::columnText(std::size_t row, Column column) const {
  auto numberText = [](std::optional<std::uint32_t> value) {
    return value ? std::to_string(*value) : std::string();
  };
  switch (column) {
    case Column::Identifier:
      return std::string(identifier(row));
    case Column::Text:
      return std::string(text(row));
    case Column::Level: {
      auto value = level(row);
      return value ? std::to_string(*value) : std::string();
    }
    case Column::LoopLabel:
      return std::string(loopLabelText(row));
    case Column::SegmentErrorNote:
      return std::string(segmentErrorNote(row));
    case Column::ElementErrorNote:
      return std::string(elementErrorNote(row));
    case Column::Unused:
      return {};
    case Column::ItemInSet:
      return numberText(itemInSet(row));
    case Column::FilePosition: {
      std::uint64_t position = filePosition(row);
      return position == 0 ? std::string() : std::to_string(position);
    }
    case Column::ItemInFile:
      return numberText(itemInFile(row));
    case Column::ItemInInterchange:
      return numberText(itemInInterchange(row));
    case Column::BillingProviderCount:
      return numberText(billingProviderCount(row));
    case Column::DelimiterSet:
      return {m_delimiters.segmentTerminator, m_delimiters.elementSeparator,
              m_delimiters.subElementSeparator};
  }
  return {};
}

}  // namespace vellumar::x12
