#include "hl7/hl7_segment_spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace vellumar::hl7 {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// Every span read back as it went in: across blocks, beyond 4 GiB (where the high part of the
// offset changes) and with lengths of 255 bytes and more, also after the last one is replaced.
TEST(SegmentSpans, ReadsBackWhatWentIn) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  std::uint64_t offset = 0;
  for (std::size_t k = 0; k < 3 * 16384; ++k) {
    const std::uint64_t length = k % 997 == 0 ? 255 + k : k % 300;
    spans.emplace_back(offset, length);
    offset += length + 1;
    if (k == 20000) offset = 4 * kGiB - 10;  // the next spans cross 4 GiB
    if (k == 40000) offset = 9 * kGiB;
  }
  SegmentSpans list;
  for (const auto& [start, length] : spans) list.push(start, length);
  // Replacing the last, which lies in a new block, with a long span beyond 8 GiB.
  list.push(9 * kGiB + 1, 0);
  list.replaceLast(12 * kGiB, 70000);
  spans.emplace_back(12 * kGiB, 70000);
  ASSERT_EQ(list.size(), spans.size());
  for (std::size_t k = 0; k < spans.size(); ++k) {
    ASSERT_EQ(list.offset(k), spans[k].first) << k;
    ASSERT_EQ(list.length(k), spans[k].second) << k;
  }
}

// A replaced entry that began a block, a high part or a long length leaves nothing of them.
TEST(SegmentSpans, ReplacingTheLastForgetsIt) {
  SegmentSpans list;
  list.push(0, 5);
  list.push(5 * kGiB, 1 << 20);
  list.replaceLast(10, 3);
  list.push(20, 255);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.offset(1), 10u);
  EXPECT_EQ(list.length(1), 3u);
  EXPECT_EQ(list.offset(2), 20u);
  EXPECT_EQ(list.length(2), 255u);
}

}  // namespace
}  // namespace vellumar::hl7
