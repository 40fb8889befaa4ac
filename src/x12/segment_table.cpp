/*
 * Stores and serves the rows of an X12 segment table, whose texts lie in a shared byte store.
 * Readers start from a row number counted from 1: the small row record gives the text, and what
 * the record can't hold comes from lists sorted by row, which are binary-searched, or from maps
 * keyed by row. Appending a row from another table copies only the record and its side entries, so
 * both tables must read the same store. The setters keep the position list sorted, since the
 * lookups rely on that. Large buffers get mapped pages, small ones heap blocks.
 */
#include "x12/segment_table.h"

#include <sys/mman.h>
#include <unistd.h>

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

// `bytes` rounded up to whole pages.
std::size_t pagesFor(std::size_t bytes) {
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, 2097153 bytes become 513 pages, 2101248 bytes; an exact multiple stays
  // as it is.
  return (bytes + page - 1) / page * page;
}

}  // namespace

char* allocateLarge(std::size_t bytes) {
  if (bytes < kLargeBytes) return static_cast<char*>(::operator new(bytes == 0 ? 1 : bytes));
  // Fresh anonymous pages, which the kernel zero-fills once. Ordinary pages, not huge ones: on a
  // virtual machine a huge page that the host has taken back costs several times as much to get
  // again as its 512 small ones, and a file is mostly opened when memory is cold in that way.
  void* mapped =
      ::mmap(nullptr, pagesFor(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure with MAP_FAILED, not null. Throwing gives callers the same failure as
  // operator new on the heap branch.
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(mapped);
}

// `bytes` must be the count given to allocateLarge: it alone decides between heap and mapping.
// 2097151 bytes go back to the heap, 2097152 are unmapped.
void freeLarge(char* data, std::size_t bytes) {
  if (data == nullptr) return;
  if (bytes < kLargeBytes) {
    ::operator delete(data);
  } else {
    ::munmap(data, pagesFor(bytes));
  }
}

// The size stays 0 until setSize is called; capacity alone records what was allocated.
TextStore::TextStore(std::size_t capacity)
    : m_data(allocateLarge(capacity)), m_capacity(capacity) {}

TextStore::TextStore(char* data, std::size_t size, std::function<void(char*, std::size_t)> release)
    : m_data(data), m_size(size), m_capacity(size), m_release(std::move(release)) {}

TextStore::~TextStore() {
  // Both branches pass the capacity, not the size, because setSize may have changed the size since
  // the memory was obtained.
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

// Compares with the last record only, so numbers that come back after others get a new record: A,
// A, B, A ends as three records, A, B, A.
std::uint32_t SegmentTable::recordFor(const ItemNumbers& numbers) {
  if (m_numbers.back() != numbers) m_numbers.push_back(numbers);
  return static_cast<std::uint32_t>(m_numbers.size() - 1);
}

void SegmentTable::appendRowFrom(const SegmentTable& source, std::size_t row) {
  appendRowFrom(source, row, source.itemNumbers(row));
}

void SegmentTable::appendRowFrom(const SegmentTable& source, std::size_t row,
                                 const ItemNumbers& numbers) {
  // A known envelope index describes the rows before this append, so it is dropped and worked out
  // again when next asked for.
  m_envelopes.clear();
  m_rows.push_back(source.rowData(row));
  // Taken after the push, the row count is the new row's number, counted from 1.
  const std::size_t newRow = m_rows.size();
  m_runs.append(newRow, recordFor(numbers));
  // Skipped while neither table has wide texts, as every offset then fits 16 bits and every length
  // 8. Once this table has some, even a row with high bits 0 must be noted, or it would inherit
  // those of the row before.
  if (!source.m_wide.empty() || !m_wide.empty()) {
    m_wide.note(newRow, source.textOffset(row), source.text(row).size());
  }
  // The cursor is a guess from the last call; it is checked before it is trusted.
  const auto& positions = source.m_filePositions;
  std::size_t at = m_positionCursor;
  // The cursor holds only if the entry before it lies below `row`; otherwise the search restarts
  // at 0. With positions at rows 5, 9 and 14, copying row 9 leaves the cursor at 1; row 10 moves
  // it to 2, where row 11 needs no search; going back to row 4 resets it.
  if (at > positions.size() || (at > 0 && positions[at - 1].row >= row)) at = 0;
  if (at < positions.size() && positions[at].row < row) {
    at = static_cast<std::size_t>(
        std::lower_bound(positions.begin() + static_cast<std::ptrdiff_t>(at), positions.end(), row,
                         [](const auto& entry, std::size_t r) { return entry.row < r; }) -
        positions.begin());
  }
  m_positionCursor = at;
  if (at < positions.size() && positions[at].row == row) {
    // The text stays where it was, and so does the position's distance from it.
    if (const std::uint64_t position = source.positionOf(positions[at]); position != 0) {
      FilePositionEntry moved = positions[at];
      moved.row = static_cast<std::uint32_t>(newRow);
      // A far entry carries no distance, so its full position must be filed again under the new
      // row number.
      if (moved.fromText == FilePositionEntry::kFar) m_farPositions[newRow] = position;
      m_filePositions.push_back(moved);
    }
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

}  // namespace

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
  // A text without a separator has an empty identifier; the whole text is not taken for one.
  if (hit == nullptr) return {};
  const auto end = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
  return trimIdentifier(text.substr(0, end));
}

// Asked for rows whose stored length is 255. That value is the marker, so a text of exactly 255
// bytes is listed here too.
std::uint32_t SegmentTable::longTextLength(std::size_t row) const {
  const auto& lengths = m_wide.longLengths;
  const std::size_t at = firstEntryFrom(lengths, row);
  return at < lengths.size() && lengths[at].first == row ? lengths[at].second : 0;
}

std::string_view SegmentTable::element(std::size_t row, std::size_t n) const {
  return x12::element(text(row), n, m_delimiters.elementSeparator);
}

std::optional<int> SegmentTable::level(std::size_t row) const {
  // Level 0 is a real level; only -1 means that the row has none.
  const int value = at(row).level();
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
                                [](const auto& entry, std::size_t r) { return entry.row < r; });
  return found != m_filePositions.end() && found->row == row ? positionOf(*found) : 0;
}

// Reads the row's text offset, so the row and its wide text must be in place first. Position 1003
// with the text at 1000 is stored as 3, and positionOf adds the offset back.
FilePositionEntry SegmentTable::positionEntry(std::size_t row, std::uint64_t position) {
  const auto fromText =
      static_cast<std::int64_t>(position) - static_cast<std::int64_t>(textOffset(row));
  const auto entryRow = static_cast<std::uint32_t>(row);
  // INT32_MIN is left out of the range because it is the far marker. Erasing the far position
  // keeps an old one from lingering when a row's position becomes near.
  if (fromText > INT32_MIN && fromText <= INT32_MAX) {
    m_farPositions.erase(row);
    return {entryRow, static_cast<std::int32_t>(fromText)};
  }
  m_farPositions[row] = position;
  return {entryRow, FilePositionEntry::kFar};
}

void SegmentTable::setSegmentErrorNote(std::size_t row, std::string note) {
  // An empty note removes the entry, so hasNotes turns false again once the last note is gone.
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
  if (m_filePositions.empty() || m_filePositions.back().row < row) {
    // A zero position after the last entry adds nothing, since a row without an entry already
    // reads as 0.
    if (position != 0) m_filePositions.push_back(positionEntry(row, position));
    return;
  }
  auto found = std::lower_bound(m_filePositions.begin(), m_filePositions.end(), row,
                                [](const auto& entry, std::size_t r) { return entry.row < r; });
  // Clearing an existing position with 0 keeps its entry: with the text at 500 it stores -500,
  // which reads back as 0, and appendRowFrom does not copy it.
  if (found != m_filePositions.end() && found->row == row) {
    *found = positionEntry(row, position);
  } else {
    m_filePositions.insert(found, positionEntry(row, position));
  }
}

void SegmentTable::setItemNumbers(std::size_t row, const ItemNumbers& numbers) {
  if (m_numbers[m_runs.recordOf(row)] == numbers) return;
  // Records are shared by runs of rows: reuse a neighbour's, or add one for this row alone.
  std::uint32_t record = 0;
  // The bounds keep the neighbours inside the table: row 1 has none before it, the last row none
  // after it.
  if (row > 1 && m_numbers[m_runs.recordOf(row - 1)] == numbers) {
    record = m_runs.recordOf(row - 1);
  } else if (row < m_rows.size() && m_numbers[m_runs.recordOf(row + 1)] == numbers) {
    record = m_runs.recordOf(row + 1);
  } else {
    // The old record is left unchanged, as other rows may still use it.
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
      // The same for every row: terminator `~`, element separator `*` and sub-element separator
      // `:` give "~*:".
      return {m_delimiters.segmentTerminator, m_delimiters.elementSeparator,
              m_delimiters.subElementSeparator};
  }
  return {};
}

}  // namespace vellumar::x12
