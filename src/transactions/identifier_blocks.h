#pragma once
// The identifiers each block of a table's rows holds, with how many rows begin with each: a look
// for the first row beginning with an identifier passes over the blocks that hold none, and a
// count of such rows adds the blocks' counts, so that a large set costs one walk for all of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

class IdentifierBlocks {
 public:
  static constexpr std::size_t kRowsABlock = 1024;

  // One walk over the table's identifiers, in parts on the machine's threads.
  explicit IdentifierBlocks(const x12::SegmentTable& table);

  std::size_t blockCount() const { return m_blocks.size(); }
  static std::size_t blockOf(std::size_t row) { return (row - 1) / kRowsABlock; }
  static std::size_t firstRowOf(std::size_t block) { return block * kRowsABlock + 1; }
  // False only when no row of the block has an identifier beginning with `start`.
  bool mayHold(std::size_t block, std::string_view start) const;
  // The rows in [first, end) whose identifier begins with `start`.
  std::size_t countBeginningWith(std::string_view start, std::size_t first, std::size_t end) const;

 private:
  // Identifiers of up to seven bytes, packed with their length; a block of more distinct ones, or
  // of longer ones, is walked row by row when asked.
  static constexpr std::size_t kMostDistinct = 15;
  static constexpr std::size_t kLongest = 7;
  struct Block {
    std::array<std::uint64_t, kMostDistinct> identifiers;
    std::array<std::uint32_t, kMostDistinct> counts;
    std::uint8_t distinct = 0;
    bool walked = false;  // holds identifiers the lists above do not
  };
  static void note(Block& block, std::string_view identifier);
  std::size_t countInRows(std::string_view start, std::size_t first, std::size_t end) const;

  const x12::SegmentTable& m_table;
  std::vector<Block> m_blocks;
};

}  // namespace vellumar::transactions
