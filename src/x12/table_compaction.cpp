/*
 * Packs the kept rows of a segment table towards its front, along with the data keyed by row
 * number. Compactor does it in one pass: keep moves each run down at once and gathers the other
 * new tables aside, and finish swaps them in and cuts off the tail. In parts, a KeepCounter per
 * part yields the counts from which each PartCompactor knows its first free row, record and
 * position. Then writeHeld runs part by part, and finishCompactionInParts comes last. Rows count
 * from 1, so row r lies at index r - 1.
 */
#include "x12/table_compaction.h"

#include <algorithm>
#include <cstring>

namespace vellumar::x12 {

namespace {

std::size_t rowOf(const std::pair<std::size_t, std::uint32_t>& entry) {
  return entry.first;
}
std::size_t rowOf(const FilePositionEntry& entry) {
  return entry.row;
}

// The first entry of `entries` (sorted by row) at or after `row`.
template <typename Entries>
std::size_t firstEntryFrom(const Entries& entries, std::size_t row) {
  // An index, equal to the size when no entry is left: for rows 3, 7 and 9, row 8 gives 2 and row
  // 10 gives 3.
  return static_cast<std::size_t>(
      std::lower_bound(entries.begin(), entries.end(), row,
                       [](const auto& entry, std::size_t r) { return rowOf(entry) < r; }) -
      entries.begin());
}

// Notes in `to` the wide texts of rows first .. last of `from`, which become the rows from
// `newFirst` on.
void carryWideTexts(const WideTexts& from, std::size_t first, std::size_t last,
                    std::size_t newFirst, WideTexts& to) {
  if (from.highs.empty() && from.longLengths.empty()) return;
  if (!from.highs.empty()) {
    // The value in force at `first` may come from a run that began in an earlier row, so it is
    // noted separately.
    to.noteHigh(newFirst, from.highOf(first));
    from.highs.forEachRunBeginningIn(first, last, [&](std::size_t row, std::uint32_t high) {
      to.noteHigh(newFirst + (row - first), high);
    });
  }
  for (std::size_t at = firstEntryFrom(from.longLengths, first);
       at < from.longLengths.size() && from.longLengths[at].first <= last; ++at) {
    to.longLengths.emplace_back(newFirst + (from.longLengths[at].first - first),
                                from.longLengths[at].second);
  }
}

}  // namespace

void Compactor::keep(std::size_t first, std::size_t last, const ItemNumbers& numbers) {
  SegmentTable& table = m_table;
  // Neighbouring runs with equal numbers share one record. back() is read before anything is
  // pushed, so a fresh ItemNumberRecords must already hold record 0.
  if (m_numbers.back() != numbers) m_numbers.push_back(numbers);
  const auto record = static_cast<std::uint32_t>(m_numbers.size() - 1);
  const std::size_t count = last - first + 1;
  const std::size_t to = m_kept;  // the run's first new row, less one
  carryWideTexts(table.m_wide, first, last, to + 1, m_wide);
  SegmentRow* rows = table.m_rows.data();
  // With 4 rows kept, keep(10, 12) moves indices 9 to 11 down to 4 to 6, which are rows 5 to 7. A
  // run longer than the gap overlaps its target, hence memmove.
  if (to + 1 != first) std::memmove(rows + to, rows + first - 1, count * sizeof(SegmentRow));
  m_runs.append(to + 1, record);
  m_kept += count;
  // Positions are sorted by row and only ever move down, so they are rewritten where they lie.
  auto& positions = table.m_filePositions;
  // Passes the positions of dropped rows. This cursor never goes back, so runs must come in
  // ascending order.
  while (m_positionsRead < positions.size() && positions[m_positionsRead].row < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < positions.size() && positions[m_positionsRead].row <= last) {
    FilePositionEntry moved = positions[m_positionsRead++];
    const std::size_t newRow = to + 1 + (moved.row - first);
    // A far position lies in a map keyed by row, so its entry has to be filed again under the new
    // row.
    if (moved.fromText == FilePositionEntry::kFar) {
      m_farPositions[newRow] = table.m_farPositions.at(moved.row);
    }
    moved.row = static_cast<std::uint32_t>(newRow);
    positions[m_positionsKept++] = moved;
  }
  if (table.m_segmentNotes.empty() && table.m_elementNotes.empty()) return;
  for (std::size_t row = first; row <= last; ++row) {
    const std::size_t newRow = to + 1 + (row - first);
    if (auto note = table.segmentErrorNote(row); !note.empty()) m_segmentNotes[newRow] = note;
    if (auto note = table.elementErrorNote(row); !note.empty()) m_elementNotes[newRow] = note;
  }
}

void Compactor::finish() {
  SegmentTable& table = m_table;
  // The envelope index names rows by their old numbers; the caller sets a new one after this.
  table.m_envelopes.clear();
  table.m_rows.resize(m_kept);
  table.m_numbers = std::move(m_numbers);
  m_runs.truncate(m_kept);
  table.m_runs = std::move(m_runs);
  table.m_filePositions.resize(m_positionsKept);
  table.m_farPositions = std::move(m_farPositions);
  table.m_wide = std::move(m_wide);
  table.m_segmentNotes = std::move(m_segmentNotes);
  table.m_elementNotes = std::move(m_elementNotes);
  table.m_positionCursor = 0;
}

KeepCounter::KeepCounter(const SegmentTable& table, std::size_t firstRow, bool firstPart)
    : m_table(table), m_positionsRead(firstEntryFrom(table.m_filePositions, firstRow)) {
  // A later part has no previous record, so its first run always counts as a new one.
  if (firstPart) m_previous = ItemNumbers{};  // the table's record 0
}

void KeepCounter::keep(std::size_t first, std::size_t last, const ItemNumbers& numbers) {
  if (!m_first) m_first = numbers;
  m_last = numbers;
  // PartCompactor::keep must decide this the same way, because these counts fix where the next
  // part's records begin.
  if (!m_previous || *m_previous != numbers) ++m_counts.records;
  m_previous = numbers;
  m_counts.rows += last - first + 1;
  const auto& positions = m_table.m_filePositions;
  while (m_positionsRead < positions.size() && positions[m_positionsRead].row < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < positions.size() && positions[m_positionsRead].row <= last) {
    ++m_positionsRead;
    ++m_counts.positions;
  }
}

PartCompactor::PartCompactor(SegmentTable& table, std::size_t firstRow, std::size_t endRow,
                             const KeptCounts& before, std::vector<ItemNumbers>& records,
                             bool firstPart)
    : m_table(table),
      m_firstIndex(firstRow - 1),
      m_firstPositionIndex(firstEntryFrom(table.m_filePositions, firstRow)),
      m_positionsEnd(firstEntryFrom(table.m_filePositions, endRow)),
      m_kept(before.rows),
      m_records(records),
      m_nextRecord(1 + before.records),
      m_positionsRead(m_firstPositionIndex),
      m_positionsKept(before.positions),
      m_firstPart(firstPart) {
  if (firstPart) m_lastNumbers = ItemNumbers{};  // record 0
}

void PartCompactor::keep(std::size_t first, std::size_t last, const ItemNumbers& numbers) {
  if (!m_lastNumbers || *m_lastNumbers != numbers) {
    // The slot was reserved by the counts, so parts write to separate slots and the vector must
    // not grow meanwhile.
    m_records[m_nextRecord++] = numbers;
    m_lastNumbers = numbers;
  }
  const auto record = static_cast<std::uint32_t>(m_nextRecord - 1);
  const std::size_t count = last - first + 1;
  carryWideTexts(m_table.m_wide, first, last, m_kept + 1, m_wide);
  SegmentRow* rows = m_table.m_rows.data();
  // Rows that land before the part's stretch are held: the part before may not have read them.
  const std::size_t held = m_kept < m_firstIndex ? std::min(count, m_firstIndex - m_kept) : 0;
  // With m_firstIndex 100, m_kept 95 and a run of 8 rows, 5 are held for indices 95 to 99 and 3
  // move to 100 to 102. Holding comes first, since the move may overwrite the rows just copied.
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
  while (m_positionsRead < m_positionsEnd && positions[m_positionsRead].row < first) {
    ++m_positionsRead;
  }
  while (m_positionsRead < m_positionsEnd && positions[m_positionsRead].row <= last) {
    FilePositionEntry moved = positions[m_positionsRead++];
    moved.row = static_cast<std::uint32_t>(to + 1 + (moved.row - first));
    // The same rule as for rows: a target index before the part's own first position waits for
    // writeHeld.
    if (m_positionsKept < m_firstPositionIndex) {
      m_heldPositions.emplace_back(m_positionsKept++, moved);
    } else {
      positions[m_positionsKept++] = moved;
    }
  }
}

void PartCompactor::writeHeld() {
  // Every part has read the wide texts of its rows by now: the first part replaces them, each
  // after it adds its own.
  if (m_firstPart) {
    // Only safe to replace once all parts have finished keep, and the first part must go first or
    // it would wipe what others appended.
    m_table.m_wide = WideTexts{};
    m_table.m_runs.clear();
  }
  m_table.m_wide.append(m_wide);
  m_wide = WideTexts{};
  for (const auto& [row, record] : m_runs) m_table.m_runs.append(row, record);
  m_runs.clear();
  // Targets never collide, as each part begins where the kept rows of the one before it end.
  for (const auto& [index, row] : m_heldRows) m_table.m_rows[index] = row;
  for (const auto& [index, position] : m_heldPositions) m_table.m_filePositions[index] = position;
  m_heldRows.clear();
  m_heldPositions.clear();
}

bool compactsInParts(const SegmentTable& table) {
  // PartCompactor::keep moves a position entry without filing its far value under the new row, and
  // never looks at notes.
  return !table.hasNotes() && table.m_farPositions.empty();
}

void finishCompactionInParts(SegmentTable& table, const KeptCounts& total,
                             std::vector<ItemNumbers> records) {
  table.m_envelopes.clear();
  table.m_rows.resize(total.rows);
  table.m_runs.truncate(total.rows);
  ItemNumberRecords kept;
  // `records` brings its own record 0 in slot 0, so the one a fresh ItemNumberRecords starts with
  // must go, or every record index would be off by one.
  kept.clear();
  kept.reserve(records.size());
  for (const ItemNumbers& numbers : records) kept.push_back(numbers);
  records = {};
  table.m_numbers = std::move(kept);
  // Cut only after every writeHeld, which still writes held positions by index.
  table.m_filePositions.resize(total.positions);
  table.m_positionCursor = 0;
}

}  // namespace vellumar::x12
