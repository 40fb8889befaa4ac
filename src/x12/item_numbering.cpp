#include "x12/item_numbering.h"

#include <string>

#include "x12/elements.h"

namespace vellumar::x12 {
namespace {

// How an 837 decides which HL starts an item, from the whole table's HL counts.
enum class Hl837Items { None, Subscribers, BillingProviders };

Hl837Items hl837Items(std::size_t billingProviders, std::size_t subscribers) {
  if (billingProviders == 0) return Hl837Items::None;
  if (billingProviders == 1) return Hl837Items::Subscribers;
  return billingProviders == subscribers ? Hl837Items::BillingProviders : Hl837Items::Subscribers;
}

bool setTypeIs(std::string_view setType, std::initializer_list<std::string_view> types) {
  for (std::string_view type : types) {
    if (beginsWith(setType, type)) return true;
  }
  return false;
}

}  // namespace

std::size_t countHlRows(const SegmentTable& table, HlLevelCode which) {
  const std::string_view code = which == HlLevelCode::BillingProvider ? "20" : "22";
  std::size_t count = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (beginsWith(table.identifier(row), "HL") && beginsWith(table.element(row, 3), code)) ++count;
  }
  return count;
}

void numberItems(SegmentTable& table) {
  const Hl837Items items837 = hl837Items(countHlRows(table, HlLevelCode::BillingProvider),
                                         countHlRows(table, HlLevelCode::Subscriber));
  std::string setType;
  std::uint32_t inSet = 0, inFile = 0, inInterchange = 0, billingProviders = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (id == "ISA") {
      setType.clear();
      inSet = 0;
      inInterchange = 0;
    }
    if (id == "ST") {
      inSet = 0;
      setType = table.element(row, 1);
    }
    bool startsItem = false;
    if (beginsWith(id, "HL")) {
      std::string_view levelCode = table.element(row, 3);
      if (beginsWith(setType, "837")) {
        if (beginsWith(levelCode, "20")) ++billingProviders;
        startsItem = (items837 == Hl837Items::Subscribers && beginsWith(levelCode, "22")) ||
                     (items837 == Hl837Items::BillingProviders && beginsWith(levelCode, "20"));
      } else if (setTypeIs(setType, {"270", "271", "277"})) {
        startsItem = beginsWith(levelCode, "22");
      }
    } else if (beginsWith(setType, "835")) {
      startsItem = beginsWith(id, "CLP");
    } else if (beginsWith(setType, "997")) {
      startsItem = beginsWith(id, "AK3") || beginsWith(id, "AK4");
    } else if (beginsWith(setType, "999")) {
      startsItem = beginsWith(id, "IK3") || beginsWith(id, "IK4");
    } else if (beginsWith(setType, "864")) {
      startsItem = beginsWith(id, "MSG");
    }
    if (startsItem) {
      ++inSet;
      ++inFile;
      ++inInterchange;
    }
    SegmentRow& data = table.rowData(row);
    data.itemInSet = inSet > 0 ? inSet : kUnsetNumber;
    data.itemInFile = inSet > 0 ? inFile : kUnsetNumber;
    data.itemInInterchange = inSet > 0 ? inInterchange : kUnsetNumber;
    data.billingProviderCount = billingProviders;
  }
}

std::vector<std::size_t> itemStartIndex(const SegmentTable& table, ItemNumbering numbering) {
  std::vector<std::size_t> index{1};
  std::uint32_t wanted = 1;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    std::optional<std::uint32_t> item;
    switch (numbering) {
      case ItemNumbering::File: item = table.itemInFile(row); break;
      case ItemNumbering::Set: item = table.itemInSet(row); break;
      case ItemNumbering::Interchange: item = table.itemInInterchange(row); break;
    }
    if (!item || *item != wanted) continue;
    if (wanted == 1) {
      index[0] = row;
    } else {
      index.push_back(row);
    }
    ++wanted;
  }
  return index;
}

}  // namespace vellumar::x12
