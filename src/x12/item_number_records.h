#pragma once
// A table's item-number records (columns 8, 10, 11 and 12, shared by runs of rows), kept in
// blocks of a few bytes a record: neighbouring records differ by a few items.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellumar::x12 {

inline constexpr std::uint32_t kUnsetNumber = 0xFFFFFFFFu;

// Columns 8, 10, 11 and 12 of a row; kUnsetNumber where a column is unset.
struct ItemNumbers {
  std::uint32_t inSet = kUnsetNumber;
  std::uint32_t inFile = kUnsetNumber;
  std::uint32_t inInterchange = kUnsetNumber;
  std::uint32_t billingProviders = kUnsetNumber;

  friend bool operator==(const ItemNumbers&, const ItemNumbers&) = default;
};

// Records appended in order and read by index. Each block of kBlock records keeps the least value
// of each column and a byte above it per record and column; a block whose values lie too far
// apart (a set's numbering starting again within it) keeps its records whole. The last block,
// not yet full, is kept whole until it is.
class ItemNumberRecords {
 public:
  static constexpr std::size_t kBlock = 16;

  // One unset record, as a table begins.
  ItemNumberRecords() { push_back(ItemNumbers{}); }

  std::size_t size() const { return m_size; }
  ItemNumbers operator[](std::size_t k) const {
    const std::size_t block = k / kBlock;
    if (block == m_blocks.size()) return m_open[k % kBlock];
    const Block& stored = m_blocks[block];
    if (stored.whole != kNotWhole) return m_whole[stored.whole + k % kBlock];
    const std::uint8_t* above = &m_above[(block * kBlock + k % kBlock) * 4];
    return {valueOf(stored.least.inSet, above[0]), valueOf(stored.least.inFile, above[1]),
            valueOf(stored.least.inInterchange, above[2]),
            valueOf(stored.least.billingProviders, above[3])};
  }
  ItemNumbers back() const { return (*this)[m_size - 1]; }
  void push_back(const ItemNumbers& numbers);
  // Room for `count` records, in address space.
  void reserve(std::size_t count);
  // Back to no records at all.
  void clear();

 private:
  static constexpr std::uint8_t kUnsetByte = 0xFF;
  static constexpr std::uint32_t kNotWhole = 0xFFFFFFFFu;
  struct Block {
    ItemNumbers least;                // unset where every record's column is unset
    std::uint32_t whole = kNotWhole;  // where its records begin in m_whole, when kept whole
  };

  static std::uint32_t valueOf(std::uint32_t least, std::uint8_t above) {
    return above == kUnsetByte ? kUnsetNumber : least + above;
  }
  // Stores the full open block.
  void closeBlock();

  std::size_t m_size = 0;
  std::vector<Block> m_blocks;
  std::vector<std::uint8_t> m_above;  // four bytes a record of every block not kept whole
  std::vector<ItemNumbers> m_whole;
  std::array<ItemNumbers, kBlock> m_open{};
};

}  // namespace vellumar::x12
