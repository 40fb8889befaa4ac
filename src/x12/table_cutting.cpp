#include "x12/table_cutting.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/parallel_parts.h"
#include "x12/elements.h"
#include "x12/envelope_index.h"
#include "x12/row_range.h"
#include "x12/table_compaction.h"

namespace vellumar::x12 {
namespace {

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
    case CutItems::Claims835:
      return beginsWith(id, "CLP");
    // A 277's responses are its subscriber HLs, as the table build numbers them: counting every
    // HL would make the information source, receiver and provider HLs read as responses.
    case CutItems::Subscribers837:
    case CutItems::Hl277:
      return beginsWith(id, "HL") && beginsWith(table.element(row, 3), "22");
    case CutItems::Other:
      return false;
  }
  return false;
}

// The meter is looked at every so many rows: often enough for Cancel, rarely enough to be free.
constexpr std::size_t kRowsBetweenLooks = std::size_t{1} << 16;

// The rows of the k-th interchange; empty when there is none.
RowRange interchangeSpan(const SegmentTable& table, const EnvelopeIndex& index, std::size_t k) {
  const std::vector<std::size_t>& starts = index.interchanges;
  if (k > starts.size() || table.rowCount() < 2) return {};
  // Interchange 0 is whatever comes before the first ISA.
  const std::size_t first = k == 0 ? 1 : starts[k - 1];
  const std::size_t end = k < starts.size() ? starts[k] : table.rowCount();
  return {first, end};
}

// The chosen ST row to the row before the next ST (or the table's end).
RowRange setSpan(const SegmentTable& table, const EnvelopeIndex& index, std::size_t k) {
  const std::vector<std::size_t>& sets = index.sets;
  if (k == 0 || k > sets.size()) return {};
  return {sets[k - 1], k < sets.size() ? sets[k] : table.rowCount() + 1};
}

// CTL39424A's cut into `cut`, an empty table over the same texts.
std::optional<SegmentTable> cutSetInto(SegmentTable cut, const SegmentTable& table, std::size_t k,
                                       shell::Progress& progress) {
  const EnvelopeIndex& index = table.envelopes();
  const RowRange span = setSpan(table, index, k);
  if (span.empty()) return cut;
  const std::size_t chosen = span.first;
  const std::size_t next = k < index.sets.size() ? index.sets[k] : 0;
  cut.reserveRows(span.size() + 4);

  if (index.firstIsa() != 0) cut.appendRowFrom(table, index.firstIsa());
  if (index.firstGs() != 0) cut.appendRowFrom(table, index.firstGs());

  const CutItems items = cutItemsFor(table.element(chosen, 1));
  std::uint32_t item = 0;
  for (std::size_t row = chosen; row < span.end; ++row) {
    if ((row - chosen + 1) % kRowsBetweenLooks == 0 &&
        progress.stopRequested(row - chosen, span.size())) {
      return std::nullopt;
    }
    ItemNumbers numbers = table.itemNumbers(row);
    if (items == CutItems::Other) {
      numbers.inFile = numbers.inInterchange = numbers.inSet;
    } else {
      if (startsCutItem(table, row, items)) ++item;
      numbers.inSet = numbers.inFile = numbers.inInterchange = item;
    }
    cut.appendRowFrom(table, row, numbers);
  }

  if (next != 0) {
    if (const std::size_t ge = firstAtOrAfter(index.groupEnds, next + 1); ge != 0) {
      cut.appendRowFrom(table, ge);
      if (const std::size_t iea = firstAtOrAfter(index.interchangeEnds, ge + 1); iea != 0) {
        cut.appendRowFrom(table, iea);
      }
    }
  }
  return cut;
}

}  // namespace

SegmentTable cutInterchange(const SegmentTable& table, std::size_t k) {
  shell::Progress silent;
  return *cutInterchange(table, k, silent);
}

std::optional<SegmentTable> cutInterchange(const SegmentTable& table, std::size_t k,
                                           shell::Progress& progress) {
  SegmentTable cut = table.emptyCopy();
  const RowRange span = interchangeSpan(table, table.envelopes(), k);
  cut.reserveRows(span.size());
  for (std::size_t row = span.first; row < span.end; ++row) {
    if ((row - span.first + 1) % kRowsBetweenLooks == 0 &&
        progress.stopRequested(row - span.first, span.size())) {
      return std::nullopt;
    }
    cut.appendRowFrom(table, row);
  }
  return cut;
}

std::size_t interchangeCutRows(const SegmentTable& table, std::size_t k) {
  return interchangeSpan(table, table.envelopes(), k).size();
}

SegmentTable cutSet(const SegmentTable& table, std::size_t k) {
  shell::Progress silent;
  return *cutSetInto(table.emptyCopy(), table, k, silent);
}

SegmentTable cutSetBorrowingTexts(const SegmentTable& table, std::size_t k) {
  shell::Progress silent;
  return *cutSetInto(table.emptyCopyBorrowingTexts(), table, k, silent);
}

std::size_t setCutRows(const SegmentTable& table, std::size_t k) {
  return setSpan(table, table.envelopes(), k).size();
}

std::optional<SegmentTable> cutSet(const SegmentTable& table, std::size_t k,
                                   shell::Progress& progress) {
  return cutSetInto(table.emptyCopy(), table, k, progress);
}

namespace {

// Rows first .. end - 1 of a merge's walk, and the items the walk passed before them.
struct Stretch {
  std::size_t first = 1;
  std::size_t end = 0;
  std::uint32_t itemsBefore = 0;
};

// CTL39400AH's walk over a stretch that begins at the top or at an ST row: every row up to the
// first SE, then only the rows of items, each told to `keep` in ascending order with its new
// numbers. Rows sharing their stored numbers share what happens to them, so the walk goes a run of
// such rows at a time: keep(first, last, numbers). Only the rows' stored numbers are read, never
// their texts: the index knows the ST and SE rows. The items counted, or nothing when the meter's
// Cancel was pressed.
template <typename Keep>
std::optional<std::uint32_t> walkMerge(const SegmentTable& table, const EnvelopeIndex& index,
                                       shell::Progress& progress, Stretch stretch, Keep&& keep) {
  const std::size_t rowCount = table.rowCount();
  const std::size_t end = std::min(stretch.end, rowCount + 1);
  const std::size_t copyAllBefore = index.firstSe == 0 ? rowCount + 1 : index.firstSe;
  auto nextSet = std::lower_bound(index.sets.begin(), index.sets.end(), stretch.first);
  std::uint32_t running = stretch.itemsBefore;
  std::uint32_t previousItem = kUnsetNumber;  // none since the last ST
  std::size_t nextLook = stretch.first + kRowsBetweenLooks;
  std::size_t row = stretch.first;
  while (row < end) {
    if (row >= nextLook) {
      if (progress.stopRequested(row, rowCount)) return std::nullopt;
      nextLook = row + kRowsBetweenLooks;
    }
    if (nextSet != index.sets.end() && *nextSet == row) {
      previousItem = kUnsetNumber;
      ++nextSet;
    }
    // A run ends before the next ST and where copying everything stops.
    std::size_t limit = nextSet != index.sets.end() ? *nextSet - 1 : end - 1;
    limit = std::min(limit, end - 1);
    if (row < copyAllBefore) limit = std::min(limit, copyAllBefore - 1);
    const std::size_t last = std::max(row, std::min(limit, table.lastRowOfNumberRun(row)));

    const ItemNumbers& numbers = table.itemNumbers(row);
    const bool inItem = numbers.inSet != kUnsetNumber && numbers.inSet > 0;
    if (inItem && numbers.inSet != previousItem) {
      ++running;
      previousItem = numbers.inSet;
    }
    if (!inItem) {
      if (row < copyAllBefore) keep(row, last, numbers);
    } else {
      ItemNumbers renumbered = numbers;
      renumbered.inSet = running;
      keep(row, last, renumbered);
    }
    row = last + 1;
  }
  return running - stretch.itemsBefore;
}

Stretch wholeTable(const SegmentTable& table) {
  return {1, table.rowCount() + 1, 0};
}

// A large table's merge in place in parts at once, each a stretch of whole sets after the first
// SE: a first walk counts what each part keeps, a second moves the rows where the counts say.
// False, the table unchanged, when the table is too small for parts, holds notes, or would have a
// part's first item-number record equal to the last one before it (the one-part merge would share
// it).
bool mergeInPartsInPlace(SegmentTable& table, const EnvelopeIndex& index, unsigned wanted) {
  constexpr std::size_t kRowsWorthAPart = std::size_t{1} << 20;
  const std::size_t rowCount = table.rowCount();
  if (wanted == 0) wanted = shell::partCount(rowCount, kRowsWorthAPart);
  if (wanted < 2 || !compactsInParts(table)) return false;
  const std::size_t copyAllBefore = index.firstSe == 0 ? rowCount + 1 : index.firstSe;
  std::vector<std::size_t> firsts{1};
  for (unsigned k = 1; k < wanted; ++k) {
    const std::size_t from =
        std::max({shell::partStart(1, rowCount, k, wanted), copyAllBefore, firsts.back() + 1});
    const std::size_t set = firstAtOrAfter(index.sets, from);
    if (set != 0) firsts.push_back(set);
  }
  firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
  const std::size_t parts = firsts.size();
  if (parts < 2) return false;
  firsts.push_back(rowCount + 1);
  const auto stretch = [&](std::size_t k, std::uint32_t itemsBefore) {
    return Stretch{firsts[k], firsts[k + 1], itemsBefore};
  };

  // The first walk: what each part keeps, and the items it passes.
  std::vector<std::optional<KeepCounter>> counters(parts);
  std::vector<std::uint32_t> items(parts);
  shell::runParts(static_cast<unsigned>(parts), [&](unsigned k) {
    shell::Progress silent;
    KeepCounter& counter = counters[k].emplace(table, firsts[k], k == 0);
    items[k] = *walkMerge(table, index, silent, stretch(k, 0),
                          [&](std::size_t first, std::size_t last, const ItemNumbers& numbers) {
                            counter.keep(first, last, numbers);
                          });
  });
  std::vector<KeptCounts> before(parts + 1);
  std::vector<std::uint32_t> itemsBefore(parts + 1, 0);
  std::optional<ItemNumbers> lastKept;
  for (std::size_t k = 0; k < parts; ++k) {
    const KeptCounts& counts = counters[k]->counts();
    before[k + 1] = {before[k].rows + counts.rows, before[k].records + counts.records,
                     before[k].positions + counts.positions};
    itemsBefore[k + 1] = itemsBefore[k] + items[k];
    // The counts took each part's items from 1: its renumbered runs read those before it too.
    const auto asMerged = [&](ItemNumbers numbers) {
      if (numbers.inSet != kUnsetNumber && numbers.inSet > 0) numbers.inSet += itemsBefore[k];
      return numbers;
    };
    if (const auto& first = counters[k]->firstNumbers();
        first && k > 0 && lastKept && asMerged(*first) == *lastKept) {
      return false;
    }
    if (const auto& last = counters[k]->lastNumbers()) lastKept = asMerged(*last);
  }

  // The second walk moves the rows, and tells each part's envelope carrier what it copied.
  // runParts runs a part whose thread cannot be started on this thread, so that the walk never
  // stops with some parts' rows moved and others not.
  std::vector<ItemNumbers> records(1 + before[parts].records);
  // Made before any part moves a row: each looks up where its file positions begin.
  std::vector<std::optional<PartCompactor>> compactors(parts);
  std::vector<std::optional<EnvelopeCarrier>> carriers(parts);
  for (std::size_t k = 0; k < parts; ++k) {
    compactors[k].emplace(table, firsts[k], firsts[k + 1], before[k], records, k == 0);
    carriers[k].emplace(table);
  }
  shell::runParts(static_cast<unsigned>(parts), [&](unsigned k) {
    shell::Progress silent;
    PartCompactor& compactor = *compactors[k];
    EnvelopeCarrier& carrier = *carriers[k];
    walkMerge(table, index, silent, stretch(k, itemsBefore[k]),
              [&](std::size_t first, std::size_t last, const ItemNumbers& numbers) {
                carrier.copied(first, last, compactor.keptCount() + 1);
                compactor.keep(first, last, numbers);
              });
  });
  for (auto& compactor : compactors) compactor->writeHeld();
  finishCompactionInParts(table, before[parts], std::move(records));
  for (std::size_t k = 1; k < parts; ++k) carriers[0]->append(*carriers[k]);
  table.setEnvelopeIndex(carriers[0]->finish(table));
  return true;
}

}  // namespace

SegmentTable mergeSets(const SegmentTable& table) {
  SegmentTable merged = table.emptyCopy();
  const std::shared_ptr<const EnvelopeIndex> index = table.envelopeIndex();
  // Rows are mostly items: room for all of them costs address space, not memory, until used.
  merged.reserveRows(table.rowCount());
  EnvelopeCarrier envelopes(table);
  shell::Progress silent;
  walkMerge(table, *index, silent, wholeTable(table),
            [&](std::size_t first, std::size_t last, const ItemNumbers& numbers) {
              envelopes.copied(first, last, merged.rowCount() + 1);
              for (std::size_t row = first; row <= last; ++row) {
                merged.appendRowFrom(table, row, numbers);
              }
            });
  merged.setEnvelopeIndex(envelopes.finish(merged));
  return merged;
}

void mergeSetsInPlace(SegmentTable& table, unsigned parts) {
  const std::shared_ptr<const EnvelopeIndex> index = table.envelopeIndex();
  if (mergeInPartsInPlace(table, *index, parts)) return;
  EnvelopeCarrier envelopes(table);
  Compactor compactor(table);
  shell::Progress silent;
  walkMerge(table, *index, silent, wholeTable(table),
            [&](std::size_t first, std::size_t last, const ItemNumbers& numbers) {
              envelopes.copied(first, last, compactor.keptCount() + 1);
              compactor.keep(first, last, numbers);
            });
  compactor.finish();
  table.setEnvelopeIndex(envelopes.finish(table));
}

bool mergeSetsInPlace(SegmentTable& table, shell::Progress& progress) {
  // The meter follows a walk that changes nothing, so its Cancel leaves the table as it was; the
  // compaction after it reads only the rows' numbers and moves them, a pass of its own.
  const std::shared_ptr<const EnvelopeIndex> index = table.envelopeIndex();
  const auto nothing = [](std::size_t, std::size_t, const ItemNumbers&) {};
  if (!walkMerge(table, *index, progress, wholeTable(table), nothing)) return false;
  mergeSetsInPlace(table);
  return true;
}

}  // namespace vellumar::x12
