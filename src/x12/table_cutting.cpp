#include "x12/table_cutting.h"

#include <optional>
#include <string>

#include "x12/elements.h"

namespace vellumar::x12 {
namespace {

std::optional<std::size_t> firstRowFrom(const SegmentTable& table, std::size_t from,
                                        std::string_view identifier) {
  for (std::size_t row = from; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == identifier) return row;
  }
  return std::nullopt;
}

// Whether a row starts an item for the set cut's renumbering, by set type.
enum class CutItems { Claims835, Subscribers837, Hl277, Other };

CutItems cutItemsFor(std::string_view setType) {
  if (beginsWith(setType, "835")) return CutItems::Claims835;
  if (beginsWith(setType, "837")) return CutItems::Subscribers837;
  if (beginsWith(setType, "277")) return CutItems::Hl277;
  return CutItems::Other;
}

bool startsCutItem(const SegmentTable& table, std::size_t row, CutItems items) {
  const std::string_view id = table.identifier(row);
  switch (items) {
    case CutItems::Claims835: return beginsWith(id, "CLP");
    case CutItems::Subscribers837:
      return beginsWith(id, "HL") && beginsWith(table.element(row, 3), "22");
    // A 277's responses are its subscriber HLs, as the table build numbers them: counting every
    // HL would make the information source, receiver and provider HLs read as responses.
    case CutItems::Hl277:
      return beginsWith(id, "HL") && beginsWith(table.element(row, 3), "22");
    case CutItems::Other: return false;
  }
  return false;
}

}  // namespace

SegmentTable cutInterchange(const SegmentTable& table, std::size_t k) {
  SegmentTable cut = table.emptyCopy();
  std::size_t seen = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (beginsWith(table.identifier(row), "ISA")) ++seen;
    if (seen == k) cut.appendRowFrom(table, row);
    if (seen > k) break;
  }
  return cut;
}

SegmentTable cutSet(const SegmentTable& table, std::size_t k) {
  SegmentTable cut = table.emptyCopy();
  std::optional<std::size_t> chosen;
  std::optional<std::size_t> next;
  std::size_t seen = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) != "ST") continue;
    ++seen;
    if (seen == k) chosen = row;
    if (seen == k + 1) {
      next = row;
      break;
    }
  }
  if (!chosen) return cut;

  if (auto isa = firstRowFrom(table, 1, "ISA")) cut.appendRowFrom(table, *isa);
  if (auto gs = firstRowFrom(table, 1, "GS")) cut.appendRowFrom(table, *gs);

  const CutItems items = cutItemsFor(table.element(*chosen, 1));
  const std::size_t end = next ? *next - 1 : table.rowCount();
  std::uint32_t item = 0;
  for (std::size_t row = *chosen; row <= end; ++row) {
    ItemNumbers numbers = table.itemNumbers(row);
    if (items == CutItems::Other) {
      numbers.inFile = numbers.inInterchange = numbers.inSet;
    } else {
      if (startsCutItem(table, row, items)) ++item;
      numbers.inSet = numbers.inFile = numbers.inInterchange = item;
    }
    cut.appendRowFrom(table, row, numbers);
  }

  if (next) {
    if (auto ge = firstRowFrom(table, *next + 1, "GE")) {
      cut.appendRowFrom(table, *ge);
      if (auto iea = firstRowFrom(table, *ge + 1, "IEA")) cut.appendRowFrom(table, *iea);
    }
  }
  return cut;
}

SegmentTable mergeSets(const SegmentTable& table) {
  SegmentTable merged = table.emptyCopy();
  bool copyAll = true;
  std::uint32_t running = 0;
  std::optional<std::uint32_t> previousItem;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (copyAll && beginsWith(id, "SE")) copyAll = false;
    if (id == "ST") previousItem.reset();
    const std::optional<std::uint32_t> item = table.itemInSet(row);
    const bool inItem = item && *item > 0;
    if (inItem && item != previousItem) {
      ++running;
      previousItem = item;
    }
    if (!copyAll && !inItem) continue;
    ItemNumbers numbers = table.itemNumbers(row);
    if (inItem) numbers.inSet = running;
    merged.appendRowFrom(table, row, numbers);
  }
  return merged;
}

}  // namespace vellumar::x12
