#pragma once
// Compacting a segment table in its own storage: the rows a caller keeps move down over those it
// drops, with their numbers, positions and notes. On one thread (Compactor) or in parts of the
// table at once (KeepCounter to count each part, then a PartCompactor a part).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "x12/number_runs.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// Keeps some of the table's rows in its own storage, for a caller that needs the rows as they
// were no more: the rows named, in ascending order, move down to the next free place with their
// notes and file positions and take new item numbers; the others go. Nothing not yet named is
// overwritten, so the table reads as it was up to the next row to keep.
class Compactor {
 public:
  explicit Compactor(SegmentTable& table) : m_table(table) {}
  // Rows first .. last, all given the same numbers.
  void keep(std::size_t first, std::size_t last, const ItemNumbers& numbers);
  std::size_t keptCount() const { return m_kept; }
  // Drops what was not kept; the table then holds the kept rows only.
  void finish();

 private:
  SegmentTable& m_table;
  std::size_t m_kept = 0;
  ItemNumberRecords m_numbers;
  NumberRuns m_runs;
  std::size_t m_positionsRead = 0;
  std::size_t m_positionsKept = 0;
  WideTexts m_wide;
  std::unordered_map<std::size_t, std::string> m_segmentNotes;
  std::unordered_map<std::size_t, std::string> m_elementNotes;
  std::unordered_map<std::size_t, std::uint64_t> m_farPositions;
};

// What a part of a compaction in parts keeps: rows, item-number records and file positions.
struct KeptCounts {
  std::size_t rows = 0;
  std::size_t records = 0;
  std::size_t positions = 0;
};

// The first walk of a compaction in parts: what one part would keep, counted without a change.
class KeepCounter {
 public:
  // The part's rows begin at `firstRow`; the first part's records follow the table's record 0.
  KeepCounter(const SegmentTable& table, std::size_t firstRow, bool firstPart);
  void keep(std::size_t first, std::size_t last, const ItemNumbers& numbers);
  const KeptCounts& counts() const { return m_counts; }
  // The numbers of the part's first and last kept runs; empty when it keeps nothing.
  const std::optional<ItemNumbers>& firstNumbers() const { return m_first; }
  const std::optional<ItemNumbers>& lastNumbers() const { return m_last; }

 private:
  const SegmentTable& m_table;
  KeptCounts m_counts;
  std::size_t m_positionsRead;
  std::optional<ItemNumbers> m_previous;  // the record a new run is compared with
  std::optional<ItemNumbers> m_first, m_last;
};

// Whether the table can be compacted in parts: not when it has notes or far file positions,
// which only the Compactor carries.
bool compactsInParts(const SegmentTable& table);

// A Compactor for one of several parts that keep rows at once, each of ascending rows of its own
// stretch of the table, told beforehand what the parts before it keep. Rows and positions a part
// would write over the stretch before its own are held until every part has kept its rows.
class PartCompactor {
 public:
  // The part's stretch is rows firstRow .. endRow - 1; `records` holds every part's item-number
  // records, record 0 included. Made before any part keeps a row.
  PartCompactor(SegmentTable& table, std::size_t firstRow, std::size_t endRow,
                const KeptCounts& before, std::vector<ItemNumbers>& records, bool firstPart);
  void keep(std::size_t first, std::size_t last, const ItemNumbers& numbers);
  std::size_t keptCount() const { return m_kept; }
  // Once every part has kept its rows, part by part in order.
  void writeHeld();

 private:
  SegmentTable& m_table;
  std::size_t m_firstIndex;          // of the part's first row in the row array
  std::size_t m_firstPositionIndex;  // of its first file position
  std::size_t m_positionsEnd;        // past its last: the next part rewrites those
  std::size_t m_kept;
  std::vector<ItemNumbers>& m_records;
  std::size_t m_nextRecord;
  std::optional<ItemNumbers> m_lastNumbers;
  std::size_t m_positionsRead;
  std::size_t m_positionsKept;
  bool m_firstPart;
  WideTexts m_wide;                                           // of the rows kept
  std::vector<std::pair<std::size_t, std::uint32_t>> m_runs;  // (first new row, record)
  std::vector<std::pair<std::size_t, SegmentRow>> m_heldRows;
  std::vector<std::pair<std::size_t, FilePositionEntry>> m_heldPositions;
};

// Once every part wrote what it held: the table holds the kept rows only, `total` of them, with
// the item-number records every part wrote.
void finishCompactionInParts(SegmentTable& table, const KeptCounts& total,
                             std::vector<ItemNumbers> records);

}  // namespace vellumar::x12
