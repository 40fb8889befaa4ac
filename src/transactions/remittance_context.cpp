/*
 * Finds which rows of an 835 segment table belong to a remittance, and keeps facts about the table
 * that would otherwise need another walk. A remittance's start comes from the item start index and
 * its end from the item number of each row, so both must count by the same numbering. The context
 * refers to the table without copying it, so the table must outlive it.
 */
#include "transactions/remittance_context.h"

#include <algorithm>

#include "x12/elements.h"

namespace vellumar::transactions {

x12::ItemNumbering remittanceNumbering(const x12::SegmentTable& table) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (!x12::beginsWith(table.identifier(row), "CLP")) continue;
    // The first CLP alone decides: number 1 gives File, while a first number of 7, say, gives
    // Interchange.
    return table.itemInFile(row) == 1u ? x12::ItemNumbering::File : x12::ItemNumbering::Interchange;
  }
  return x12::ItemNumbering::File;
}

RemittanceContext::RemittanceContext(const x12::SegmentTable& table, x12::ItemNumbering numbering)
    : RemittanceContext(table, x12::itemStartIndex(table, numbering), numbering) {}

RemittanceContext::RemittanceContext(const x12::SegmentTable& table,
                                     std::vector<std::size_t> itemStartIndex,
                                     x12::ItemNumbering numbering)
    : m_table(table), m_numbering(numbering), m_itemStart(std::move(itemStartIndex)) {}

std::optional<std::uint32_t> RemittanceContext::itemOf(std::size_t row) const {
  switch (m_numbering) {
    case x12::ItemNumbering::File:
      return m_table.itemInFile(row);
    case x12::ItemNumbering::Interchange:
      return m_table.itemInInterchange(row);
    case x12::ItemNumbering::Set:
      break;
  }
  return m_table.itemInSet(row);
}

RowRange RemittanceContext::remittanceRows(int k) const {
  if (k < 1 || static_cast<std::size_t>(k) > m_itemStart.size()) return {};
  const std::size_t first = m_itemStart[static_cast<std::size_t>(k) - 1];
  const auto wanted = static_cast<std::uint32_t>(k);
  // The end is exclusive: if rows 12 to 15 carry k, the range is {12, 16}. A start of 0 stops the
  // loop at once and gives an empty range.
  std::size_t end = first;
  while (end >= 1 && end <= m_table.rowCount() && itemOf(end) == wanted) ++end;
  return {first, end};
}

const IdentifierBlocks& RemittanceContext::identifierBlocks() {
  if (!m_identifierBlocks) m_identifierBlocks = std::make_shared<const IdentifierBlocks>(m_table);
  return *m_identifierBlocks;
}

const std::vector<std::size_t>& RemittanceContext::plbRows() {
  if (!m_plbRows) {
    // Set before the walk, so a table without PLB rows keeps an empty list and is not walked
    // again.
    m_plbRows.emplace();
    const IdentifierBlocks& blocks = identifierBlocks();
    const std::size_t rows = m_table.rowCount();
    for (std::size_t block = 0; block < blocks.blockCount(); ++block) {
      if (!blocks.mayHold(block, "PLB")) continue;
      const std::size_t end = std::min(rows + 1, IdentifierBlocks::firstRowOf(block + 1));
      for (std::size_t row = IdentifierBlocks::firstRowOf(block); row < end; ++row) {
        if (x12::beginsWith(m_table.identifier(row), "PLB")) m_plbRows->push_back(row);
      }
    }
  }
  return *m_plbRows;
}

// Null means the name was never remembered; a remembered empty value still gives a pointer.
const std::string* RemittanceContext::rememberedSetValue(std::string_view name) const {
  const auto found = m_setValues.find(std::string(name));
  return found == m_setValues.end() ? nullptr : &found->second;
}

void RemittanceContext::rememberSetValue(std::string_view name, std::string value) {
  m_setValues.insert_or_assign(std::string(name), std::move(value));
}

}  // namespace vellumar::transactions
