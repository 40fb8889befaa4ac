/*
 * Picks the guide for a set by scanning the list of choices and comparing its records with the
 * set's envelope values. guideKeyForSet reads those values from a table and chooseGuide takes them
 * as a key: a first pass wants full agreement, a second settles for the nearest release and leaves
 * a note. Records with an empty GS01 stand for envelopes alone; chooseGuide skips them and
 * envelopeGuide considers no others.
 */
#include "guides/guide_chooser.h"

#include <algorithm>

#include "x12/envelope_index.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

using data::text;

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// The X12 version of a GS08: its first six characters (004010, 005010).
std::string_view versionOf(std::string_view release) {
  // A shorter release comes back whole, which is why chooseGuide tests for six characters before
  // it compares versions.
  return release.substr(0, 6);
}

// A key without ST01 passes every record, so the other values alone decide.
bool setMatches(const data::ChoiceRecord& choice, const GuideKey& key) {
  return key.setId.empty() || text(data::kGuides[choice.guide].setId) == key.setId;
}

GuideChoice chosen(const data::ChoiceRecord& choice) {
  GuideChoice result;
  result.guide = Guide(choice.guide);
  result.abbreviation = text(choice.abbreviation);
  result.release = text(choice.release);
  return result;
}

}  // namespace

GuideChoice chooseGuide(const GuideKey& key) {
  const data::ChoiceRecord* exact = nullptr;
  for (std::size_t i = 0; i < data::kChoiceCount; ++i) {
    const data::ChoiceRecord& choice = data::kChoices[i];
    if (text(choice.functional).empty() || text(choice.version) != key.interchangeVersion ||
        text(choice.functional) != key.functionalId || text(choice.release) != key.release ||
        !setMatches(choice, key)) {
      continue;
    }
    // The first full match stands unless another also agrees in BHT02, so an absent or unknown
    // purpose still yields a guide.
    if (exact == nullptr) exact = &choice;
    if (!key.purpose.empty() && text(choice.purpose) == key.purpose) {
      exact = &choice;
      break;
    }
  }
  if (exact != nullptr) return chosen(*exact);

  // The nearest guide of the same set and version: the longest GS08 in common, then one of the
  // same ISA12, then the guide list's order.
  const data::ChoiceRecord* best = nullptr;
  std::size_t bestPrefix = 0;
  bool bestSameInterchange = false;
  const std::string_view version = versionOf(key.release);
  // A GS08 of fewer than six characters names no full version: the loop body never runs and no
  // guide is chosen.
  for (std::size_t i = 0; i < data::kChoiceCount && version.size() == 6; ++i) {
    const data::ChoiceRecord& choice = data::kChoices[i];
    if (text(choice.functional).empty() || text(choice.functional) != key.functionalId ||
        versionOf(text(choice.release)) != version || !setMatches(choice, key)) {
      continue;
    }
    // For a GS08 of 005010X222A2, the release 005010X222A1 shares 11 characters and 005010X223A2
    // only 9, so the former wins. A full tie stays with the earlier record.
    const std::size_t prefix = commonPrefix(text(choice.release), key.release);
    const bool sameInterchange = text(choice.version) == key.interchangeVersion;
    if (best == nullptr || prefix > bestPrefix ||
        (prefix == bestPrefix && sameInterchange && !bestSameInterchange)) {
      best = &choice;
      bestPrefix = prefix;
      bestSameInterchange = sameInterchange;
    }
  }
  std::string described = "ISA12 " + std::string(key.interchangeVersion) + ", GS01 " +
                          std::string(key.functionalId) + ", GS08 " + std::string(key.release);
  if (best == nullptr) {
    GuideChoice none;
    none.note = "No implementation guide for " + described +
                (key.setId.empty() ? std::string() : " (set " + std::string(key.setId) + ")") +
                ": segment identifiers only";
    return none;
  }
  GuideChoice result = chosen(*best);
  result.nearest = true;
  result.note = "No implementation guide for " + described + "; the nearest of set " +
                std::string(text(data::kGuides[best->guide].setId)) + ", version " +
                std::string(version) + " is used: " + std::string(text(best->release));
  return result;
}

GuideKey guideKeyForSet(const x12::SegmentTable& table, std::size_t stRow) {
  GuideKey key;
  if (stRow == 0 || stRow > table.rowCount()) return key;
  const x12::EnvelopeIndex& envelopes = table.envelopes();
  // The last ISA and GS at or before the ST.
  auto lastBefore = [stRow](const std::vector<std::size_t>& rows) -> std::size_t {
    // The rows must ascend: upper_bound finds the first one after the ST, and the one before that
    // is the answer. With ISA rows 1 and 50, an ST at row 52 gets 50. Rows count from 1, so 0 can
    // mean none.
    auto after = std::upper_bound(rows.begin(), rows.end(), stRow);
    return after == rows.begin() ? 0 : *(after - 1);
  };
  if (std::size_t isa = lastBefore(envelopes.isaRows); isa != 0) {
    key.interchangeVersion = table.element(isa, 12);
  }
  if (std::size_t gs = lastBefore(envelopes.gsRows); gs != 0) {
    key.functionalId = table.element(gs, 1);
    key.release = table.element(gs, 8);
  }
  key.setId = table.element(stRow, 1);
  // BHT02 is read only when the BHT directly follows the ST; otherwise the purpose stays empty.
  if (stRow < table.rowCount() && table.identifier(stRow + 1) == "BHT") {
    key.purpose = table.element(stRow + 1, 2);
  }
  return key;
}

std::optional<Guide> envelopeGuide(std::string_view interchangeVersion) {
  const data::ChoiceRecord* fallback = nullptr;
  for (std::size_t i = 0; i < data::kChoiceCount; ++i) {
    const data::ChoiceRecord& choice = data::kChoices[i];
    if (!text(choice.functional).empty()) continue;
    if (text(choice.version) == interchangeVersion) return Guide(choice.guide);
    fallback = &choice;  // the latest version the list knows
  }
  // Reached when no envelope record has this exact version: the last one in the list serves, and
  // nullopt is left for a list without any.
  if (fallback == nullptr) return std::nullopt;
  return Guide(fallback->guide);
}

}  // namespace vellumar::guides
