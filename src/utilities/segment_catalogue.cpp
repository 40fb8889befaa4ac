/*
 * Answers which elements of a segment can identify a person. segmentKinds turns an identifier into
 * a slot number and looks it up in a table built once from kSegmentCatalogue. The kinds text it
 * gives is then read by position with elementKinds or in one pass with ElementKindsCursor. Both
 * readers take a bracketed group as one element and give "-" for an empty group or past the end,
 * so a change to one must be made in the other.
 */
#include "utilities/segment_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellumar::utilities {
namespace {

// Identifiers are two or three letters and digits; each maps to a slot of a direct table, so a
// segment's entry is found with one look-up however many segments a file has.
constexpr int kNoEntry = -1;
constexpr std::size_t kSymbols = 37;  // nothing, 0-9, A-Z

int symbol(char c) {
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
  return -1;
}

// Reads the identifier as three digits in base 37. A missing third character counts as 0, which no
// real character has, so "N3" (24, 4, 0: slot 33004) shares its slot with no longer identifier.
int slotOf(std::string_view identifier) {
  if (identifier.size() < 2 || identifier.size() > 3) return -1;
  int slot = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const int s = k < identifier.size() ? symbol(identifier[k]) : 0;
    if (s < 0) return -1;
    slot = slot * static_cast<int>(kSymbols) + s;
  }
  return slot;
}

// Built on the first call; of two entries with the same identifier the later one wins.
const std::array<std::int16_t, kSymbols * kSymbols * kSymbols>& slots() {
  static const auto table = [] {
    std::array<std::int16_t, kSymbols * kSymbols * kSymbols> built{};
    built.fill(kNoEntry);
    for (std::size_t k = 0; k < kSegmentCatalogueSize; ++k) {
      const int slot = slotOf(kSegmentCatalogue[k].identifier);
      if (slot >= 0) built[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(k);
    }
    return built;
  }();
  return table;
}

}  // namespace

std::optional<std::string_view> segmentKinds(std::string_view identifier) {
  const int slot = slotOf(identifier);
  if (slot < 0) return std::nullopt;
  const int entry = slots()[static_cast<std::size_t>(slot)];
  if (entry == kNoEntry) return std::nullopt;
  return kSegmentCatalogue[static_cast<std::size_t>(entry)].kinds;
}

std::string_view elementKinds(std::string_view kinds, std::size_t element) {
  std::size_t at = 0;
  for (std::size_t position = 1; at < kinds.size(); ++position) {
    std::size_t next = at + 1;
    std::string_view these = kinds.substr(at, 1);
    if (kinds[at] == '(') {
      // An unclosed bracket takes the rest of the text.
      next = kinds.find(')', at);
      if (next == std::string_view::npos) next = kinds.size();
      these = kinds.substr(at + 1, next - at - 1);
      ++next;
    }
    if (position == element) return these.empty() ? std::string_view("-") : these;
    at = next;
  }
  return "-";
}

// Brackets and "-" identify nobody: for "-N--" the last identifying place is 1, so after two calls
// of next() identifyingLeft() is false.
ElementKindsCursor::ElementKindsCursor(std::string_view kinds) : m_kinds(kinds) {
  const std::size_t last = kinds.find_last_not_of("-()");
  if (last != std::string_view::npos) m_lastIdentifying = last;
}

std::string_view ElementKindsCursor::next() {
  if (m_at >= m_kinds.size()) return "-";
  if (m_kinds[m_at] != '(') return m_kinds.substr(m_at++, 1);
  std::size_t close = m_kinds.find(')', m_at);
  if (close == std::string_view::npos) close = m_kinds.size();
  const std::string_view these = m_kinds.substr(m_at + 1, close - m_at - 1);
  m_at = close + 1;
  return these.empty() ? std::string_view("-") : these;
}

bool anyIdentifying(std::string_view kinds) {
  return std::any_of(kinds.begin(), kinds.end(),
                     [](char c) { return c != '-' && c != '(' && c != ')'; });
}

}  // namespace vellumar::utilities
