#include "x12/segment_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "x12/envelope_index.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

std::string twoSets() {
  return isaHeader() + "GS*HC~ST*837*1~BHT*1~SE*2*1~ST*837*2~BHT*2~SE*2*2~GE*2~IEA*1~";
}

// An index that is known stays while the table is not changed: a reader may hold a reference
// to it, and a later one given is dropped instead of freeing the first.
TEST(SegmentTableEnvelopes, AKnownIndexIsKeptWhenAnotherIsGiven) {
  SegmentTable table = tableFrom(twoSets());
  const EnvelopeIndex& held = table.envelopes();
  auto other = std::make_shared<EnvelopeIndex>();
  table.setEnvelopeIndex(other);
  EXPECT_EQ(held.sets, (std::vector<std::size_t>{3, 6}));
  EXPECT_EQ(&table.envelopes(), &held);
  EXPECT_EQ(table.envelopeIndex().get(), &held);
}

// Two readers that work the index out at once get the same one, and what they hold stays valid
// after both are done (a reference into a replaced index shows under AddressSanitizer).
TEST(SegmentTableEnvelopes, TwoReadersAtOnceHoldTheSameIndex) {
  for (int round = 0; round < 200; ++round) {
    SegmentTable table = tableFrom(twoSets());
    table.rows();  // forgets the index the build made, so that both readers work it out
    std::atomic<int> ready{0};
    const EnvelopeIndex* seen[2] = {nullptr, nullptr};
    std::size_t firstSet[2] = {0, 0};
    auto read = [&](int k) {
      ready.fetch_add(1);
      while (ready.load() < 2) {
      }
      const EnvelopeIndex& index = table.envelopes();
      seen[k] = &index;
      std::this_thread::yield();
      firstSet[k] = index.sets.empty() ? 0 : index.sets.front();
    };
    std::thread other(read, 1);
    read(0);
    other.join();
    ASSERT_EQ(seen[0], seen[1]) << "round " << round;
    EXPECT_EQ(firstSet[0], 3u);
    EXPECT_EQ(firstSet[1], 3u);
    EXPECT_EQ(seen[0]->sets, (std::vector<std::size_t>{3, 6}));
  }
}

}  // namespace
}  // namespace vellumar::x12
