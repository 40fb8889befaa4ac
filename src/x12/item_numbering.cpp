#include "x12/item_numbering.h"

#include <algorithm>

#include "shell/parallel_parts.h"
#include "x12/elements.h"

namespace vellumar::x12 {
namespace {

// How an 837 decides which HL starts an item, from the whole table's HL counts.
enum class Hl837Items { None, Subscribers, BillingProviders };

// With one billing provider, or with unequal counts, each subscriber is an item: 3 providers and 7
// subscribers give Subscribers. Equal counts above one, such as 3 and 3, make each provider an
// item.
Hl837Items hl837Items(std::size_t billingProviders, std::size_t subscribers) {
  if (billingProviders == 0) return Hl837Items::None;
  if (billingProviders == 1) return Hl837Items::Subscribers;
  return billingProviders == subscribers ? Hl837Items::BillingProviders : Hl837Items::Subscribers;
}

// The same segment counts or not depending on the set it stands in: a CLP outside an 835 starts
// nothing, and before the first ST the family is None, so nothing does.
bool startsItem(NumberingKind kind, SetFamily family, Hl837Items items837) {
  switch (family) {
    case SetFamily::Claims837:
      return (items837 == Hl837Items::Subscribers && kind == NumberingKind::HlSubscriber) ||
             (items837 == Hl837Items::BillingProviders && kind == NumberingKind::HlProvider);
    case SetFamily::HierarchyOf27x:
      return kind == NumberingKind::HlSubscriber;
    case SetFamily::Remittance835:
      return kind == NumberingKind::Claim835;
    case SetFamily::Ack997:
      return kind == NumberingKind::Ack997;
    case SetFamily::Ack999:
      return kind == NumberingKind::Ack999;
    case SetFamily::Messages864:
      return kind == NumberingKind::Message864;
    case SetFamily::None:
      return false;
  }
  return false;
}

}  // namespace

SetFamily setFamily(std::string_view setType) {
  if (beginsWith(setType, "837")) return SetFamily::Claims837;
  if (beginsWith(setType, "270") || beginsWith(setType, "271") || beginsWith(setType, "277")) {
    return SetFamily::HierarchyOf27x;
  }
  if (beginsWith(setType, "835")) return SetFamily::Remittance835;
  if (beginsWith(setType, "997")) return SetFamily::Ack997;
  if (beginsWith(setType, "999")) return SetFamily::Ack999;
  if (beginsWith(setType, "864")) return SetFamily::Messages864;
  return SetFamily::None;
}

NumberingKind numberingKind(std::string_view identifier, std::string_view text, char separator) {
  return numberingKind(headWord(identifier), identifier.size(), text, separator);
}

NumberingKind numberingKind(HeadWord id, std::size_t length, std::string_view text,
                            char separator) {
  // HlOther here means an HL whose level has not been read yet; only then is the rest of the text
  // searched for it, which spares the other segments that work.
  const NumberingKind kind = identifierKind(id, length);
  return kind == NumberingKind::HlOther ? hlKind(text, separator) : kind;
}

NumberingKind identifierKind(HeadWord id, std::size_t length) {
  if (length < 2) return NumberingKind::Other;
  if (headBegins(id, "HL")) return NumberingKind::HlOther;
  // The length is compared as well because a head word is padded with zeros: "ISA" followed by a
  // zero byte would give the same word. The prefix tests below accept longer identifiers on
  // purpose of the rule, while ISA and ST must match exactly.
  if (length == 3 && headIs(id, "ISA")) return NumberingKind::Interchange;
  if (length == 2 && headIs(id, "ST")) return NumberingKind::Set;
  if (headBegins(id, "CLP")) return NumberingKind::Claim835;
  if (headBegins(id, "AK3") || headBegins(id, "AK4")) return NumberingKind::Ack997;
  if (headBegins(id, "IK3") || headBegins(id, "IK4")) return NumberingKind::Ack999;
  if (headBegins(id, "MSG")) return NumberingKind::Message864;
  return NumberingKind::Other;
}

NumberingKind hlKind(std::string_view text, char separator) {
  // In HL*2*1*22*0 the third element is 22, which gives HlSubscriber. Any other level, or none at
  // all, stays HlOther and starts no item.
  const std::string_view code = element(text, 3, separator);
  if (beginsWith(code, "20")) return NumberingKind::HlProvider;
  if (beginsWith(code, "22")) return NumberingKind::HlSubscriber;
  return NumberingKind::HlOther;
}

std::size_t countHlRows(const SegmentTable& table, HlLevelCode which) {
  const NumberingKind wanted = which == HlLevelCode::BillingProvider ? NumberingKind::HlProvider
                                                                     : NumberingKind::HlSubscriber;
  const char separator = table.delimiters().elementSeparator;
  std::size_t count = 0;
  // Rows count from 1, and stopping before rowCount() leaves out the last row, which never starts
  // an item.
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (numberingKind(table.identifier(row), table.text(row), separator) == wanted) ++count;
  }
  return count;
}

void ItemRuns::number(const std::vector<const ItemRuns*>& parts, bool lastRowStartsRun,
                      const Placement& place) {
  // The runs of the first part, then those of each later part but its run 0, less the run the
  // last row starts; visited in that order.
  std::size_t total = 0;
  for (const ItemRuns* part : parts) total += part->m_starts.size();
  total -= parts.size() - 1;
  if (lastRowStartsRun && total > 0) --total;
  const auto forEachStart = [&](auto&& visit) {
    std::size_t entry = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const std::vector<RunStart>& starts = parts[k]->m_starts;
      for (std::size_t j = k == 0 ? 0 : 1; j < starts.size() && entry < total; ++j) {
        visit(entry++, starts[j]);
      }
    }
  };

  std::size_t providers = 0, subscribers = 0;
  forEachStart([&](std::size_t, const RunStart& start) {
    providers += start.kind == NumberingKind::HlProvider;
    subscribers += start.kind == NumberingKind::HlSubscriber;
  });
  const Hl837Items items837 = hl837Items(providers, subscribers);

  SetFamily family = SetFamily::None;
  std::uint32_t inSet = 0, inFile = 0, inInterchange = 0, billingProviders = 0;
  forEachStart([&](std::size_t entry, const RunStart& start) {
    if (start.kind == NumberingKind::Interchange) {
      family = SetFamily::None;
      inSet = 0;
      inInterchange = 0;
    } else if (start.kind == NumberingKind::Set) {
      inSet = 0;
      family = start.family;
    }
    if (family == SetFamily::Claims837 && start.kind == NumberingKind::HlProvider) {
      ++billingProviders;
    }
    if (startsItem(start.kind, family, items837)) {
      ++inSet;
      ++inFile;
      ++inInterchange;
    }
    ItemNumbers numbers;
    if (inSet > 0) numbers = {inSet, inFile, inInterchange, 0};
    numbers.billingProviders = billingProviders;
    place(entry, numbers);
  });
}

namespace {

std::uint32_t itemOf(const ItemNumbers& numbers, ItemNumbering numbering) {
  return numbering == ItemNumbering::File  ? numbers.inFile
         : numbering == ItemNumbering::Set ? numbers.inSet
                                           : numbers.inInterchange;
}

// Hands `found` each item start among rows [first, end), looked for from item `wanted` on;
// `previousRecord` is the numbers record of the row before `first`. Returns the next item that
// would be looked for after `end`.
template <typename Found>
std::uint32_t findStarts(const SegmentTable& table, std::size_t first, std::size_t end,
                         std::uint32_t wanted, std::uint32_t previousRecord,
                         ItemNumbering numbering, Found&& found) {
  // Rows share their numbers over long runs: only a row whose record differs from the row
  // before's can start an item.
  const ItemNumberRecords& records = table.numberRecords();
  table.numberRuns().forEachRunOverlapping(first, end, [&](std::size_t row, std::uint32_t record) {
    if (record == previousRecord) return;
    previousRecord = record;
    if (itemOf(records[record], numbering) != wanted) return;
    found(row);
    ++wanted;
  });
  return wanted;
}

// What a part of the rows holds: how many item starts, and the item looked for after it.
struct PartStarts {
  std::size_t count = 0;
  std::uint32_t wanted = 0;
};

}  // namespace

std::vector<std::size_t> itemStartIndex(const SegmentTable& table, ItemNumbering numbering,
                                        unsigned parts) {
  // A part of fewer rows costs more in its thread than it saves.
  constexpr std::size_t kRowsWorthAPart = std::size_t{1} << 20;
  // A part begins where an item number changes, so that in a table whose items come in order the
  // part before it ends looking for exactly that item. A part whose first item runs on further
  // than this (or a table without items) is joined to the part before it.
  constexpr std::size_t kRowsToAnItemChange = std::size_t{1} << 16;
  const std::size_t end = table.rowCount();  // the last row never starts an item
  if (parts == 0) parts = shell::partCount(end, kRowsWorthAPart);
  std::vector<std::size_t> firsts{1};
  for (unsigned k = 1; k < parts && end >= 2; ++k) {
    std::size_t first = std::max(shell::partStart(1, end - 1, k, parts), firsts.back() + 1);
    const std::size_t limit = std::min(end, first + kRowsToAnItemChange);
    if (first >= limit) break;
    const std::uint32_t before = itemOf(table.itemNumbers(first - 1), numbering);
    while (first < limit && itemOf(table.itemNumbers(first), numbering) == before) ++first;
    if (first < limit) firsts.push_back(first);
  }
  firsts.push_back(end);

  // Each later part guesses that it begins with its first row's item.
  const auto guessAt = [&](std::size_t k) {
    return k == 0 ? std::uint32_t{1} : itemOf(table.itemNumbers(firsts[k]), numbering);
  };
  const auto recordBefore = [&](std::size_t k) {
    return k == 0 ? kUnsetNumber : table.numberRecordOf(firsts[k] - 1);
  };
  // The starts are counted first, so that the index is made at its size, and written after.
  const std::size_t partCount = firsts.size() - 1;
  std::vector<PartStarts> counted(partCount);
  const auto countIn = [&](std::size_t k, std::uint32_t wanted) {
    PartStarts part;
    part.wanted = findStarts(table, firsts[k], firsts[k + 1], wanted, recordBefore(k), numbering,
                             [&](std::size_t) { ++part.count; });
    return part;
  };
  shell::runParts(static_cast<unsigned>(partCount),
                  [&](unsigned k) { counted[k] = countIn(k, guessAt(k)); });
  // A guess that missed (items out of order) is counted again from what the parts before ended
  // looking for; each part's first wanted item is then known.
  std::vector<std::uint32_t> wantedAt(partCount, guessAt(0));
  std::vector<std::size_t> offsets(partCount + 1, 0);
  for (std::size_t k = 0; k < partCount; ++k) {
    if (k > 0) {
      wantedAt[k] = counted[k - 1].wanted;
      if (wantedAt[k] != guessAt(k)) counted[k] = countIn(k, wantedAt[k]);
    }
    offsets[k + 1] = offsets[k] + counted[k].count;
  }
  std::vector<std::size_t> rows(offsets[partCount]);
  shell::runParts(static_cast<unsigned>(partCount), [&](unsigned k) {
    std::size_t at = offsets[k];
    findStarts(table, firsts[k], firsts[k + 1], wantedAt[k], recordBefore(k), numbering,
               [&](std::size_t row) { rows[at++] = row; });
  });
  if (rows.empty()) rows.push_back(1);
  return rows;
}

}  // namespace vellumar::x12
