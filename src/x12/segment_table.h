#pragma once
// The segment table: one row per segment of an X12 file, in file order. All stored texts live in
// one shared buffer; a row keeps offsets into it and a few small numbers. Rows are numbered from 1.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "x12/delimiters.h"
#include "x12/item_number_records.h"
#include "x12/loop_labels.h"
#include "x12/number_runs.h"

namespace vellumar::x12 {

// The table's columns, numbered as the views and the command line show them.
enum class Column {
  Identifier = 1,
  Text = 2,
  Level = 3,
  LoopLabel = 4,
  SegmentErrorNote = 5,
  ElementErrorNote = 6,
  Unused = 7,
  ItemInSet = 8,
  FilePosition = 9,
  ItemInFile = 10,
  ItemInInterchange = 11,
  BillingProviderCount = 12,
  DelimiterSet = 13,
};

// The bytes every row's text points into. Tables cut from a table share it.
class TextStore {
 public:
  // Uninitialised memory: whoever makes the store fills it.
  explicit TextStore(std::size_t capacity);
  // Bytes held elsewhere (a file mapping); `release` gives them back when the store goes.
  TextStore(char* data, std::size_t size, std::function<void(char*, std::size_t)> release);
  ~TextStore();
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;

  char* data() { return m_data; }
  const char* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  void setSize(std::size_t size) { m_size = size; }

 private:
  char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
  std::function<void(char*, std::size_t)> m_release;
};

// Memory for large buffers: whole pages of their own, never zero-filled by us. Small
// sizes come from the heap.
char* allocateLarge(std::size_t bytes);
void freeLarge(char* data, std::size_t bytes);

// One row as stored: 4 bytes, so a table of tens of millions of rows stays a fraction of its
// file. What rarely differs from row to row is kept by the table instead: the item numbers (runs
// of rows share them), the text offset's bits above the low 16 (in runs: they change once every
// 64 KiB of text) and a text length too long for 8 bits (sparse). The identifier is read from the
// text. Trivially constructible on purpose: the build fills rows into uninitialised memory.
struct SegmentRow {
  static constexpr std::uint8_t kLongText = 0xFF;  // the length is among the table's long ones
  // The largest level a row can hold; the levels the rules give are 0 to 9.
  static constexpr int kHighestLevel = 14;

  std::uint16_t textOffsetLow;
  std::uint8_t textLength;
  // The level plus one in the low four bits (0: no level), the loop label in the high four.
  std::uint8_t levelAndLabel;

  // The length as stored, kLongText for one the table keeps aside.
  static std::uint8_t shortLength(std::uint64_t length) {
    return length < kLongText ? static_cast<std::uint8_t>(length) : kLongText;
  }
  // -1: no level.
  int level() const { return (levelAndLabel & 0x0F) - 1; }
  LoopLabel loopLabel() const { return static_cast<LoopLabel>(levelAndLabel >> 4); }
  // `level` from -1 (none) to kHighestLevel; a label's value below 16.
  void setLevelAndLabel(int level, LoopLabel label) {
    levelAndLabel = static_cast<std::uint8_t>((level + 1) | (static_cast<int>(label) << 4));
  }
  void setLevel(int level) { setLevelAndLabel(level, loopLabel()); }
  void setLoopLabel(LoopLabel label) { setLevelAndLabel(level(), label); }
};
static_assert(sizeof(SegmentRow) == 4);
static_assert(static_cast<int>(LoopLabel::L2400) < 16);

// The parts of the rows' texts that the rows themselves do not hold: the text offsets' high bits
// as runs (the high bits from a row on; 0 before the first run) and the lengths of long texts
// (row, length, sorted by row). Filled by whoever writes the rows, in row order.
struct WideTexts {
  static constexpr unsigned kLowBits = 16;

  // `indexed`: as for NumberRuns, false for texts only ever appended to others.
  explicit WideTexts(bool indexed = true) : highs(indexed) {}

  NumberRuns highs;
  std::vector<std::pair<std::size_t, std::uint32_t>> longLengths;

  // Row `row` (from 1) has its text at `offset`, `length` bytes long; rows are noted in
  // ascending order.
  void note(std::size_t row, std::uint64_t offset, std::uint64_t length) {
    noteHigh(row, static_cast<std::uint32_t>(offset >> kLowBits));
    if (length >= SegmentRow::kLongText) {
      longLengths.emplace_back(row, static_cast<std::uint32_t>(length));
    }
  }
  // Rows from `row` on have high bits `high`, until a later note.
  void noteHigh(std::size_t row, std::uint32_t high) {
    if (high == lastHigh()) return;
    if (highs.empty() && row > 1) highs.append(1, 0);
    highs.append(row, high);
  }
  std::uint32_t lastHigh() const { return highs.lastRecord(); }
  std::uint32_t highOf(std::size_t row) const { return highs.recordOf(row); }
  // Appends `later`, whose rows all follow these, with offsets at or after theirs (as a build
  // and a compaction write them), so that its high bits never fall back below these.
  void append(const WideTexts& later) {
    highs.append(later.highs);
    longLengths.insert(longLengths.end(), later.longLengths.begin(), later.longLengths.end());
  }
  bool empty() const { return highs.empty() && longLengths.empty(); }
};

// A file position (column 9) as a table keeps it: its row, and how far the position lies from the
// row's text offset, which is a few bytes in a table built where the file's bytes lie. A
// position too far from it for 32 bits is kept aside, by row (kFar).
struct FilePositionEntry {
  static constexpr std::int32_t kFar = INT32_MIN;

  std::uint32_t row;
  std::int32_t fromText;
};
static_assert(sizeof(FilePositionEntry) == 8);

// Resizing a row vector leaves the new rows uninitialised: the build writes every row once.
template <typename T>
struct RowAllocator {
  using value_type = T;
  RowAllocator() = default;
  template <typename U>
  RowAllocator(const RowAllocator<U>&) {}  // NOLINT: allocators convert implicitly
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return reinterpret_cast<T*>(allocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { freeLarge(reinterpret_cast<char*>(p), n * sizeof(T)); }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  friend bool operator==(const RowAllocator&, const RowAllocator<U>&) {
    return true;
  }
};

using RowVector = std::vector<SegmentRow, RowAllocator<SegmentRow>>;

struct EnvelopeIndex;
struct KeptCounts;

// A table is what every viewer of an X12 file reads: one row per segment of the file, in file
// order, numbered from 1, each with the thirteen columns above (its text, identifier and
// elements, level, loop label, error notes, item numbers and file position). The texts stay in
// the shared text store; rows are small, and what few rows differ in (long texts, file
// positions, notes) or many rows share (item numbers) is kept beside them. Copies are cheap to
// read from several threads; a table is changed only by its one holder.
class SegmentTable {
 public:
  SegmentTable() = default;
  SegmentTable(std::shared_ptr<TextStore> text, Delimiters delimiters);

  // A table with no rows that shares this table's texts and delimiters, for cutting.
  SegmentTable emptyCopy() const;
  // The same reading this table's texts without a share in them, for a cut this table outlives:
  // copies of it count nothing, so that cuts made on many threads at once do not contend.
  SegmentTable emptyCopyBorrowingTexts() const;
  // Appends a copy of `row` of `source` (which must share this table's texts), notes included.
  void appendRowFrom(const SegmentTable& source, std::size_t row);
  // The same with other item numbers.
  void appendRowFrom(const SegmentTable& source, std::size_t row, const ItemNumbers& numbers);
  void reserveRows(std::size_t count) { m_rows.reserve(count); }

  // Whether any row has an error note: a table with notes is compacted by a Compactor alone.
  bool hasNotes() const { return !m_segmentNotes.empty() || !m_elementNotes.empty(); }

  // Where the interchanges and sets begin (envelope_index.h): worked out on first use, once per
  // table, and safe to ask from several threads.
  std::shared_ptr<const EnvelopeIndex> envelopeIndex() const;
  // The same, valid while the table is not changed; once known it costs no lock or count.
  const EnvelopeIndex& envelopes() const {
    if (const EnvelopeIndex* known = m_envelopes.known()) return *known;
    return *envelopeIndex();  // the table keeps what it has worked out
  }
  // For the builders, which find the envelope rows as they go: ignored when an index is known
  // already, since a reader may hold it (a change by the table's holder forgets it first).
  void setEnvelopeIndex(std::shared_ptr<const EnvelopeIndex> index) {
    m_envelopes.set(std::move(index));
  }

  std::size_t rowCount() const { return m_rows.size(); }
  bool empty() const { return m_rows.empty(); }
  const Delimiters& delimiters() const { return m_delimiters; }

  std::string_view identifier(std::size_t row) const {
    const std::string_view all = text(row);
    // The separator is nearly always within the first few bytes.
    const std::size_t near = all.size() < 8 ? all.size() : 8;
    for (std::size_t i = 0; i < near; ++i) {
      if (all[i] != m_delimiters.elementSeparator) continue;
      // Nothing to trim in the usual case: no blank, tab or line break around it.
      if (i > 0 && all[0] > ' ' && all[i - 1] != ' ') return all.substr(0, i);
      return trimmedIdentifier(all.substr(0, i));
    }
    return farIdentifier(all, near);
  }
  std::string_view text(std::size_t row) const {
    const SegmentRow& r = at(row);
    const std::size_t length =
        r.textLength != SegmentRow::kLongText ? r.textLength : longTextLength(row);
    return {m_text->data() + textOffset(row), length};
  }
  // Where the row's text begins in the text buffer.
  std::uint64_t textOffset(std::size_t row) const {
    const std::uint64_t low = at(row).textOffsetLow;
    if (m_wide.highs.empty()) return low;
    return low | (std::uint64_t{m_wide.highOf(row)} << WideTexts::kLowBits);
  }
  // Element n of the row's text (n = 1: the first element after the identifier).
  std::string_view element(std::size_t row, std::size_t n) const;
  std::optional<int> level(std::size_t row) const;
  LoopLabel loopLabel(std::size_t row) const { return at(row).loopLabel(); }
  std::string_view loopLabelText(std::size_t row) const {
    return x12::loopLabelText(loopLabel(row));
  }
  std::string_view segmentErrorNote(std::size_t row) const;
  std::string_view elementErrorNote(std::size_t row) const;
  std::optional<std::uint32_t> itemInSet(std::size_t row) const {
    return number(numbersOf(row).inSet);
  }
  std::optional<std::uint32_t> itemInFile(std::size_t row) const {
    return number(numbersOf(row).inFile);
  }
  std::optional<std::uint32_t> itemInInterchange(std::size_t row) const {
    return number(numbersOf(row).inInterchange);
  }
  std::optional<std::uint32_t> billingProviderCount(std::size_t row) const {
    return number(numbersOf(row).billingProviders);
  }
  // Columns 8, 10, 11 and 12 together, as stored.
  ItemNumbers itemNumbers(std::size_t row) const { return numbersOf(row); }
  // The index of the row's item numbers among the table's records: rows next to each other share
  // one exactly when they are in one run.
  std::uint32_t numberRecordOf(std::size_t row) const { return m_runs.recordOf(row); }
  // The last row of the run of rows sharing the numbers of `row`.
  std::size_t lastRowOfNumberRun(std::size_t row) const {
    return m_runs.lastRowOfRun(row, m_rows.size());
  }
  // Column 9: 1-based file position of an HL or CLP identifier; 0 when unset.
  std::uint64_t filePosition(std::size_t row) const;

  // A column as the views show it: decimal text, empty when unset.
  std::string columnText(std::size_t row, Column column) const;

  void setSegmentErrorNote(std::size_t row, std::string note);
  void setElementErrorNote(std::size_t row, std::string note);
  void setFilePosition(std::size_t row, std::uint64_t position);
  void setItemNumbers(std::size_t row, const ItemNumbers& numbers);
  // For the builders: positions of rows after every row that has one so far, none of them far.
  void appendFilePositions(std::vector<FilePositionEntry>&& positions) {
    if (m_filePositions.empty()) {
      m_filePositions = std::move(positions);  // no second copy of a long list
    } else {
      m_filePositions.insert(m_filePositions.end(), positions.begin(), positions.end());
    }
    positions = {};
  }

  // For the builders: the position of an entry of `row` marked far.
  void noteFarFilePosition(std::size_t row, std::uint64_t position) {
    m_farPositions[row] = position;
  }

  // For the builders, which note the wide texts of their rows as they go: appended after those
  // of the rows before.
  void appendWideTexts(const WideTexts& wide) { m_wide.append(wide); }
  const WideTexts& wideTexts() const { return m_wide; }

  // Raw row access for the builders in this folder.
  SegmentRow& rowData(std::size_t row) { return m_rows[row - 1]; }
  const SegmentRow& rowData(std::size_t row) const { return m_rows[row - 1]; }
  RowVector& rows() {
    m_envelopes.clear();
    return m_rows;
  }
  // The item numbers records, and which rows take which.
  ItemNumberRecords& numberRecords() { return m_numbers; }
  NumberRuns& numberRuns() { return m_runs; }
  // Which rows take which record, for walks from run to run.
  const NumberRuns& numberRuns() const { return m_runs; }
  // For builders numbering rows 1, 2, 3 … in order, from no numbers: row `row` takes `numbers`.
  void appendItemNumbers(std::size_t row, const ItemNumbers& numbers) {
    m_runs.append(row, recordFor(numbers));
  }
  const ItemNumberRecords& numberRecords() const { return m_numbers; }
  const std::shared_ptr<TextStore>& textStore() const { return m_text; }

 private:
  // The compactions (table_compaction.h) move rows, numbers, positions and notes in place.
  friend class Compactor;
  friend class KeepCounter;
  friend class PartCompactor;
  friend void finishCompactionInParts(SegmentTable& table, const KeptCounts& total,
                                      std::vector<ItemNumbers> records);
  friend bool compactsInParts(const SegmentTable& table);

  // The entry for `position` at `row`, whose text is in place; a far one is noted aside.
  FilePositionEntry positionEntry(std::size_t row, std::uint64_t position);
  std::uint64_t positionOf(const FilePositionEntry& entry) const {
    if (entry.fromText == FilePositionEntry::kFar) return m_farPositions.at(entry.row);
    return textOffset(entry.row) + static_cast<std::uint64_t>(std::int64_t{entry.fromText});
  }

  const SegmentRow& at(std::size_t row) const { return m_rows[row - 1]; }
  ItemNumbers numbersOf(std::size_t row) const { return m_numbers[m_runs.recordOf(row)]; }
  std::string_view trimmedIdentifier(std::string_view identifier) const;
  // The identifier of a text with no separator in its first `searched` bytes.
  std::string_view farIdentifier(std::string_view text, std::size_t searched) const;
  std::uint32_t longTextLength(std::size_t row) const;
  // Tables are changed only by whoever holds them alone; the lock guards the lazy fill by
  // readers. A copy takes the index as it stands. Once known, the index is read without the lock,
  // so that passes cut side by side from one table do not wait on each other.
  class EnvelopeCache {
   public:
    EnvelopeCache() = default;
    EnvelopeCache(const EnvelopeCache& other) : m_index(other.get()), m_known(m_index.get()) {}
    EnvelopeCache& operator=(const EnvelopeCache& other) {
      if (this != &other) {
        m_index = other.get();
        m_known = m_index.get();
      }
      return *this;
    }
    std::shared_ptr<const EnvelopeIndex> get() const {
      std::lock_guard lock(m_mutex);
      return m_index;
    }
    // The index, or nullptr while it is not known.
    const EnvelopeIndex* known() const { return m_known.load(std::memory_order_acquire); }
    // The first index given is kept and every later one dropped: a reader may hold a reference
    // to the first. Returns the one kept.
    std::shared_ptr<const EnvelopeIndex> set(std::shared_ptr<const EnvelopeIndex> index) const {
      std::lock_guard lock(m_mutex);
      if (!m_index) {
        m_index = std::move(index);
        m_known.store(m_index.get(), std::memory_order_release);
      }
      return m_index;
    }
    // By the table's one holder, so no reader can be looking; cheap when nothing is known, as
    // every row appended asks for it.
    void clear() {
      if (m_known.load(std::memory_order_relaxed) == nullptr && !m_index) return;
      m_index.reset();
      m_known.store(nullptr, std::memory_order_relaxed);
    }

   private:
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const EnvelopeIndex> m_index;
    mutable std::atomic<const EnvelopeIndex*> m_known{nullptr};
  };

  // The index of a record equal to `numbers`, reusing the last one when it is equal.
  std::uint32_t recordFor(const ItemNumbers& numbers);
  static std::optional<std::uint32_t> number(std::uint32_t value) {
    if (value == kUnsetNumber) return std::nullopt;
    return value;
  }

  std::shared_ptr<TextStore> m_text;
  Delimiters m_delimiters;
  RowVector m_rows;
  WideTexts m_wide;
  ItemNumberRecords m_numbers;
  NumberRuns m_runs;
  // Sparse columns: most rows have no note and no file position.
  std::vector<FilePositionEntry> m_filePositions;  // sorted by row
  std::unordered_map<std::size_t, std::uint64_t> m_farPositions;
  std::unordered_map<std::size_t, std::string> m_segmentNotes;
  std::unordered_map<std::size_t, std::string> m_elementNotes;
  EnvelopeCache m_envelopes;
  // Where the last appendRowFrom stopped in its source's file positions: rows copied in order
  // follow the positions instead of searching them each time.
  std::size_t m_positionCursor = 0;
};

}  // namespace vellumar::x12
