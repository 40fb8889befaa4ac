/*
 * Packs each segment's offset and length into fixed columns of 32 and 8 bits, and moves what does
 * not fit into two side lists that reading searches by halving. Both lists stay sorted because
 * segments are only appended or replaced at the end.
 */
#include "hl7/hl7_segment_spans.h"

#include <algorithm>
#include <iterator>

namespace vellumar::hl7 {
namespace {

// The entry of a list sorted by segment that holds segment k: the last one at or before it.
template <typename Entries>
auto entryAtOrBefore(const Entries& entries, std::size_t k) {
  // upper_bound gives the first entry beyond k, so the one before it must exist; both callers make
  // sure of that first.
  return std::prev(
      std::upper_bound(entries.begin(), entries.end(), k,
                       [](std::size_t wanted, const auto& entry) { return wanted < entry.first; }));
}

}  // namespace

void SegmentSpans::push(std::uint64_t offset, std::uint64_t length) {
  const std::size_t k = size();
  m_lowOffsets.push_back(static_cast<std::uint32_t>(offset));
  const auto high = static_cast<std::uint32_t>(offset >> 32);
  // An offset of 0x100000010 at k = 7 stores 0x10 and the entry (7, 1); later segments with high
  // part 1 add none.
  if (high != (m_highParts.empty() ? 0 : m_highParts.back().second)) {
    m_highParts.emplace_back(k, high);
  }
  // A length of exactly 255 goes aside too, since that byte value is the marker.
  if (length >= kLongLength) {
    m_lengths.push_back(kLongLength);
    m_longLengths.emplace_back(k, length);
  } else {
    m_lengths.push_back(static_cast<std::uint8_t>(length));
  }
}

void SegmentSpans::replaceLast(std::uint64_t offset, std::uint64_t length) {
  const std::size_t k = size() - 1;
  // Side entries of the old span must go before push, which reuses the same k and would otherwise
  // leave a stale entry.
  if (!m_highParts.empty() && m_highParts.back().first == k) m_highParts.pop_back();
  if (!m_longLengths.empty() && m_longLengths.back().first == k) m_longLengths.pop_back();
  m_lowOffsets.pop_back();
  m_lengths.pop_back();
  push(offset, length);
}

std::uint64_t SegmentSpans::offset(std::size_t k) const {
  std::uint64_t offset = m_lowOffsets[k];
  if (!m_highParts.empty() && k >= m_highParts.front().first) {
    offset |= std::uint64_t{entryAtOrBefore(m_highParts, k)->second} << 32;
  }
  return offset;
}

std::uint64_t SegmentSpans::length(std::size_t k) const {
  const std::uint8_t length = m_lengths[k];
  if (length != kLongLength) return length;
  return entryAtOrBefore(m_longLengths, k)->second;
}

}  // namespace vellumar::hl7
