#include "x12/item_number_records.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vellumar::x12 {
namespace {

// Records read back as appended, whatever their columns do from one to the next: counting up a
// few at a time (blocks of bytes), starting again at 1 or leaping (blocks kept whole), unset, and
// up to a byte's reach from the least of their block; read before and after their block is full.
TEST(ItemNumberRecords, ReadAsAppended) {
  std::mt19937 random(16);
  for (int round = 0; round < 100; ++round) {
    std::vector<ItemNumbers> plain{ItemNumbers{}};
    ItemNumberRecords records;
    ItemNumbers numbers{1, 1, 1, 0};
    const int count = 1 + static_cast<int>(random() % 300);
    for (int k = 0; k < count; ++k) {
      switch (random() % 8) {
        case 0:
          numbers.inSet = 1;  // a new set
          break;
        case 1:
          numbers.inFile += round % 2 == 0 ? 254 : 255;
          break;
        case 2:
          numbers = ItemNumbers{};
          break;
        case 3:
          numbers.billingProviders = kUnsetNumber;
          break;
        default:
          if (numbers.inSet == kUnsetNumber) numbers = {1, 1, 1, 0};
          numbers.inSet += 1;
          numbers.inFile += 1;
          numbers.inInterchange += 1;
          numbers.billingProviders = random() % 2 == 0 ? numbers.billingProviders : k;
          break;
      }
      plain.push_back(numbers);
      records.push_back(numbers);
      ASSERT_EQ(records.back(), numbers) << "round " << round << ", record " << k;
    }
    ASSERT_EQ(records.size(), plain.size());
    for (std::size_t k = 0; k < plain.size(); ++k) {
      ASSERT_EQ(records[k], plain[k]) << "round " << round << ", record " << k;
    }
  }
}

}  // namespace
}  // namespace vellumar::x12
