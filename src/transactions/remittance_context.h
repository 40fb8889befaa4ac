#pragma once
// What the remittance accessors read against: one 835 segment table, the numbering its
// remittances are counted by and their item start index, with the per-table facts worth keeping.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "transactions/identifier_blocks.h"
#include "x12/item_numbering.h"
#include "x12/row_range.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

using x12::RowRange;

// The numbering that counts the table's remittances 1, 2, 3 … from its top, as the listing numbers
// its lines: per file, unless the table is an interchange cut out of a file of several, whose
// remittances keep their numbers in the file and count from 1 only within the interchange.
x12::ItemNumbering remittanceNumbering(const x12::SegmentTable& table);

class RemittanceContext {
 public:
  // The item start index is built with the same numbering the remittances are compared by, so
  // that remittance k of a table holding several sets is found whatever the numbering.
  explicit RemittanceContext(const x12::SegmentTable& table,
                             x12::ItemNumbering numbering = x12::ItemNumbering::File);
  RemittanceContext(const x12::SegmentTable& table, std::vector<std::size_t> itemStartIndex,
                    x12::ItemNumbering numbering);

  const x12::SegmentTable& table() const { return m_table; }
  x12::ItemNumbering numbering() const { return m_numbering; }
  const std::vector<std::size_t>& itemStartIndex() const { return m_itemStart; }

  // The chosen item number of a row; nullopt when it carries none.
  std::optional<std::uint32_t> itemOf(std::size_t row) const;
  // Remittance k: from its row in the item start index, the rows that carry k. Empty for a k
  // that no row carries.
  RowRange remittanceRows(int k) const;

  // Which identifiers each block of rows holds, made when first asked for unless given.
  const IdentifierBlocks& identifierBlocks();
  void useIdentifierBlocks(std::shared_ptr<const IdentifierBlocks> blocks) {
    m_identifierBlocks = std::move(blocks);
  }

  // Every PLB row of the table in order, found once.
  const std::vector<std::size_t>& plbRows();

  // Transaction-level values do not depend on the remittance: each name is searched once.
  const std::string* rememberedSetValue(std::string_view name) const;
  void rememberSetValue(std::string_view name, std::string value);
  // Where each transaction-level field first matches from the table's top, by its place in the
  // catalogue's transaction rows, once the field accessors have worked it out.
  std::optional<std::vector<std::size_t>>& transactionRowsFromTop() { return m_fromTop; }

 private:
  const x12::SegmentTable& m_table;
  x12::ItemNumbering m_numbering;
  std::vector<std::size_t> m_itemStart;
  std::shared_ptr<const IdentifierBlocks> m_identifierBlocks;
  std::optional<std::vector<std::size_t>> m_plbRows;
  std::unordered_map<std::string, std::string> m_setValues;
  std::optional<std::vector<std::size_t>> m_fromTop;
};

}  // namespace vellumar::transactions
