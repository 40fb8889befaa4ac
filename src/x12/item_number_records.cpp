#include "x12/item_number_records.h"

#include <algorithm>

namespace vellumar::x12 {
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
  // The columns side by side, so that each is looked at in one loop.
  std::array<std::array<std::uint32_t, kBlock>, 4> columns{};
  for (std::size_t k = 0; k < kBlock; ++k) {
    const ItemNumbers& numbers = m_open[k];
    columns[0][k] = numbers.inSet;
    columns[1][k] = numbers.inFile;
    columns[2][k] = numbers.inInterchange;
    columns[3][k] = numbers.billingProviders;
  }
  std::array<std::uint32_t, 4> least{};
  bool fits = true;
  for (std::size_t c = 0; c < 4; ++c) {
    std::uint32_t low = kUnsetNumber;
    for (const std::uint32_t value : columns[c]) low = std::min(low, value);  // unset is highest
    std::uint32_t high = 0;
    for (const std::uint32_t value : columns[c]) {
      if (value != kUnsetNumber) high = std::max(high, value - low);
    }
    fits = fits && high < kUnsetByte;
    least[c] = low;
  }
  Block block;
  const std::size_t at = m_above.size();
  m_above.resize(at + kBlock * 4, kUnsetByte);
  if (!fits) {
    // A block kept whole still takes its place among the bytes, so that a record's bytes are
    // found from its index alone.
    block.whole = static_cast<std::uint32_t>(m_whole.size());
    m_whole.insert(m_whole.end(), m_open.begin(), m_open.end());
  } else {
    block.least = {least[0], least[1], least[2], least[3]};
    std::uint8_t* above = m_above.data() + at;
    for (std::size_t k = 0; k < kBlock; ++k) {
      for (std::size_t c = 0; c < 4; ++c) {
        const std::uint32_t value = columns[c][k];
        if (value != kUnsetNumber) above[k * 4 + c] = static_cast<std::uint8_t>(value - least[c]);
      }
    }
  }
  m_blocks.push_back(block);
}

}  // namespace vellumar::x12
