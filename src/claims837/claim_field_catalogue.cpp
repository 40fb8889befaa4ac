/*
 * Joins the catalogue parts into one table on first use and finds a field name's row by its
 * longest listed prefix. Lookups share that table, whose index points into its own rows.
 */
#include "claims837/claim_field_catalogue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace vellumar::claims837 {
namespace {

struct Catalogue {
  std::vector<ClaimFieldRow> rows;
  std::unordered_map<std::string_view, const ClaimFieldRow*> byName;
  std::size_t longestName = 0;
};

const Catalogue& catalogue() {
  static const Catalogue instance = [] {
    Catalogue built;
    for (auto part : {claimCatalogueRows(), partyCatalogueRows(), serviceLineCatalogueRows(),
                      providerCatalogueRows()}) {
      built.rows.insert(built.rows.end(), part.begin(), part.end());
    }
    // Indexing waits until all parts are in, because a growing vector may move its rows and leave
    // the pointers dangling. For a duplicate name the first row stays.
    for (const ClaimFieldRow& row : built.rows) {
      built.byName.emplace(row.name, &row);
      built.longestName = std::max(built.longestName, row.name.size());
    }
    return built;
  }();
  return instance;
}

}  // namespace

std::span<const ClaimFieldRow> claimFieldCatalogue() {
  return catalogue().rows;
}

const ClaimFieldRow* findClaimField(std::string_view fieldName) {
  const Catalogue& all = catalogue();
  for (std::size_t length = std::min(fieldName.size(), all.longestName); length > 0; --length) {
    auto found = all.byName.find(fieldName.substr(0, length));
    if (found == all.byName.end()) continue;
    // An exact row is passed over for a longer name, and shorter prefixes are still tried.
    if (found->second->exactOnly && length != fieldName.size()) continue;
    return found->second;
  }
  return nullptr;
}

}  // namespace vellumar::claims837
