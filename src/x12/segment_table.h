#pragma once
// The segment table: one row per segment of an X12 file, in file order. All stored texts live in
// one shared buffer; a row keeps offsets into it and a few small numbers. Rows are numbered from 1.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "x12/delimiters.h"
#include "x12/loop_labels.h"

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
  explicit TextStore(std::size_t capacity);
  char* data() { return m_data.get(); }
  const char* data() const { return m_data.get(); }
  std::size_t size() const { return m_size; }
  void setSize(std::size_t size) { m_size = size; }

 private:
  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
};

inline constexpr std::uint32_t kUnsetNumber = 0xFFFFFFFFu;

// One row as stored: 32 bytes. Numbers hold kUnsetNumber where the column is unset.
struct SegmentRow {
  static constexpr std::uint16_t kNoIdentifier = 0xFFFF;  // no element separator in the text
  static constexpr std::uint16_t kFarIdentifier = 0xFFFE;  // separator too far: found on demand

  std::uint64_t textOffset = 0;
  std::uint32_t textLength = 0;
  std::uint16_t identifierEnd = kNoIdentifier;  // index of the first element separator
  std::int8_t level = -1;                        // -1: no level
  LoopLabel loopLabel = LoopLabel::None;
  std::uint32_t itemInSet = kUnsetNumber;
  std::uint32_t itemInFile = kUnsetNumber;
  std::uint32_t itemInInterchange = kUnsetNumber;
  std::uint32_t billingProviderCount = kUnsetNumber;
};

class SegmentTable {
 public:
  SegmentTable() = default;
  SegmentTable(std::shared_ptr<TextStore> text, Delimiters delimiters);

  // A table with no rows that shares this table's texts and delimiters, for cutting.
  SegmentTable emptyCopy() const;
  // Appends a copy of `row` of `source` (which must share this table's texts), notes included.
  void appendRowFrom(const SegmentTable& source, std::size_t row);

  std::size_t rowCount() const { return m_rows.size(); }
  bool empty() const { return m_rows.empty(); }
  const Delimiters& delimiters() const { return m_delimiters; }

  std::string_view identifier(std::size_t row) const {
    const SegmentRow& r = at(row);
    if (r.identifierEnd < SegmentRow::kFarIdentifier && r.identifierEnd > 0) {
      const char* first = m_text->data() + r.textOffset;
      // Nothing to trim in the usual case: no blank, tab or line break around it.
      if (first[0] > ' ' && first[r.identifierEnd - 1] != ' ') return {first, r.identifierEnd};
    }
    return trimmedIdentifier(row);
  }
  std::string_view text(std::size_t row) const {
    const SegmentRow& r = at(row);
    return {m_text->data() + r.textOffset, r.textLength};
  }
  // Element n of the row's text (n = 1: the first element after the identifier).
  std::string_view element(std::size_t row, std::size_t n) const;
  std::optional<int> level(std::size_t row) const;
  LoopLabel loopLabel(std::size_t row) const { return at(row).loopLabel; }
  std::string_view loopLabelText(std::size_t row) const { return x12::loopLabelText(loopLabel(row)); }
  std::string_view segmentErrorNote(std::size_t row) const;
  std::string_view elementErrorNote(std::size_t row) const;
  std::optional<std::uint32_t> itemInSet(std::size_t row) const { return number(at(row).itemInSet); }
  std::optional<std::uint32_t> itemInFile(std::size_t row) const { return number(at(row).itemInFile); }
  std::optional<std::uint32_t> itemInInterchange(std::size_t row) const {
    return number(at(row).itemInInterchange);
  }
  std::optional<std::uint32_t> billingProviderCount(std::size_t row) const {
    return number(at(row).billingProviderCount);
  }
  // Column 9: 1-based file position of an HL or CLP identifier; 0 when unset.
  std::uint64_t filePosition(std::size_t row) const;

  // A column as the views show it: decimal text, empty when unset.
  std::string columnText(std::size_t row, Column column) const;

  void setSegmentErrorNote(std::size_t row, std::string note);
  void setElementErrorNote(std::size_t row, std::string note);
  void setFilePosition(std::size_t row, std::uint64_t position);

  // Raw row access for the builders in this folder.
  SegmentRow& rowData(std::size_t row) { return m_rows[row - 1]; }
  const SegmentRow& rowData(std::size_t row) const { return m_rows[row - 1]; }
  std::vector<SegmentRow>& rows() { return m_rows; }
  const std::shared_ptr<TextStore>& textStore() const { return m_text; }

 private:
  const SegmentRow& at(std::size_t row) const { return m_rows[row - 1]; }
  std::string_view trimmedIdentifier(std::size_t row) const;
  static std::optional<std::uint32_t> number(std::uint32_t value) {
    if (value == kUnsetNumber) return std::nullopt;
    return value;
  }

  std::shared_ptr<TextStore> m_text;
  Delimiters m_delimiters;
  std::vector<SegmentRow> m_rows;
  // Sparse columns: most rows have no note and no file position.
  std::vector<std::pair<std::size_t, std::uint64_t>> m_filePositions;  // sorted by row
  std::unordered_map<std::size_t, std::string> m_segmentNotes;
  std::unordered_map<std::size_t, std::string> m_elementNotes;
};

}  // namespace vellumar::x12
