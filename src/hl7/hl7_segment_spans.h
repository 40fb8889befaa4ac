#pragma once
// Where each segment of an HL7 file lies in its bytes, in five bytes a segment (the low part of
// its offset and a short length), so that a file of tens of millions of segments costs little
// beside its mapping.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "hl7/block_list.h"

namespace vellumar::hl7 {

class SegmentSpans {
 public:
  std::size_t size() const { return m_lowOffsets.size(); }
  void push(std::uint64_t offset, std::uint64_t length);
  // Puts another span in place of the last one (there must be one).
  void replaceLast(std::uint64_t offset, std::uint64_t length);
  std::uint64_t offset(std::size_t k) const;
  std::uint64_t length(std::size_t k) const;

 private:
  // A length this large or larger is kept aside: few segments are so long, and those few are
  // long enough that the entry aside costs little against their bytes.
  static constexpr std::uint8_t kLongLength = 0xFF;

  BlockList<std::uint32_t> m_lowOffsets;
  BlockList<std::uint8_t> m_lengths;
  // Offsets from 4 GiB on: (first segment, offset >> 32) wherever the high part changes; offsets
  // only grow, so a file has one entry for each 4 GiB it spans.
  std::vector<std::pair<std::size_t, std::uint32_t>> m_highParts;
  // (segment, length) of the long segments, by segment.
  std::vector<std::pair<std::size_t, std::uint64_t>> m_longLengths;
};

}  // namespace vellumar::hl7
