#include "transactions/remittance_field_catalogue.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace vellumar::transactions {
namespace {

// The rows of one table by name; two rows share a name when one of them is exact (CLMADJCODE and
// CLMADJCODE n), the exact one first, as the table lists them.
struct Index {
  std::unordered_map<std::string_view, std::vector<const RemittanceFieldRow*>> byName;
  std::size_t longestName = 0;
};

Index indexOf(std::span<const RemittanceFieldRow> rows) {
  Index index;
  for (const RemittanceFieldRow& row : rows) {
    index.byName[row.name].push_back(&row);
    index.longestName = std::max(index.longestName, row.name.size());
  }
  return index;
}

const Index& indexFor(RemittanceLevel level) {
  static const std::array<Index, 3> indexes{
      indexOf(claimFieldRows()), indexOf(serviceLineFieldRows()), indexOf(transactionFieldRows())};
  return indexes[static_cast<std::size_t>(level)];
}

}  // namespace

FoundField findRemittanceField(RemittanceLevel level, std::string_view fieldName) {
  const Index& index = indexFor(level);
  for (std::size_t length = std::min(fieldName.size(), index.longestName); length > 0; --length) {
    const auto found = index.byName.find(fieldName.substr(0, length));
    if (found == index.byName.end()) continue;
    for (const RemittanceFieldRow* row : found->second) {
      if (row->exactName && length != fieldName.size()) continue;
      return {row, fieldName.substr(length)};
    }
  }
  return {};
}

int suffixNumber(std::string_view suffix) {
  if (suffix.empty() || suffix.size() > 9) return 0;
  int number = 0;
  for (char c : suffix) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace vellumar::transactions
