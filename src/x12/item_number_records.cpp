#include "x12/item_number_records.h"

#include <algorithm>

namespace vellumar::x12 {
namespace {

// The least set value of a column over `records`; unset when none is set.
template <typename Column>
std::uint32_t leastOf(const std::array<ItemNumbers, ItemNumberRecords::kBlock>& records,
                      Column column) {
  std::uint32_t least = kUnsetNumber;
  for (const ItemNumbers& numbers : records) {
    const std::uint32_t value = numbers.*column;
    if (value != kUnsetNumber) least = std::min(least, value);
  }
  return least;
}

}  // namespace

void ItemNumberRecords::push_back(const ItemNumbers& numbers) {
  m_open[m_size % kBlock] = numbers;
  ++m_size;
  if (m_size % kBlock == 0) closeBlock();
}

void ItemNumberRecords::reserve(std::size_t count) {
  m_blocks.reserve(count / kBlock + 1);
  m_above.reserve((count / kBlock + 1) * kBlock * 4);
}

void ItemNumberRecords::clear() {
  m_size = 0;
  m_blocks.clear();
  m_above.clear();
  m_whole.clear();
}

void ItemNumberRecords::closeBlock() {
  constexpr std::uint32_t ItemNumbers::*kColumns[] = {&ItemNumbers::inSet, &ItemNumbers::inFile,
                                                      &ItemNumbers::inInterchange,
                                                      &ItemNumbers::billingProviders};
  Block block;
  std::uint32_t* least[] = {&block.least.inSet, &block.least.inFile, &block.least.inInterchange,
                            &block.least.billingProviders};
  bool fits = true;
  for (std::size_t c = 0; c < 4; ++c) {
    *least[c] = leastOf(m_open, kColumns[c]);
    for (const ItemNumbers& numbers : m_open) {
      const std::uint32_t value = numbers.*kColumns[c];
      if (value != kUnsetNumber && value - *least[c] >= kUnsetByte) fits = false;
    }
  }
  if (!fits) {
    block.least = ItemNumbers{};
    block.whole = static_cast<std::uint32_t>(m_whole.size());
    m_whole.insert(m_whole.end(), m_open.begin(), m_open.end());
    // A block kept whole still takes its place among the bytes, so that a record's bytes are
    // found from its index alone.
    m_above.resize(m_above.size() + kBlock * 4, kUnsetByte);
  } else {
    for (const ItemNumbers& numbers : m_open) {
      for (std::size_t c = 0; c < 4; ++c) {
        const std::uint32_t value = numbers.*kColumns[c];
        m_above.push_back(value == kUnsetNumber ? kUnsetByte
                                                : static_cast<std::uint8_t>(value - *least[c]));
      }
    }
  }
  m_blocks.push_back(block);
}

}  // namespace vellumar::x12
