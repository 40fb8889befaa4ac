/*
 * Sums up the identifiers of a table in blocks of kRowsABlock rows. The constructor feeds each row
 * to note, which keeps a short list of distinct identifiers with their counts; mayHold and
 * countBeginningWith then compare packed keys instead of rows. A block whose list cannot hold
 * everything is marked walked, and its rows are read from the table again when counting. The table
 * is held by reference, so it must outlive the object and keep its rows unchanged.
 */
#include "transactions/identifier_blocks.h"

#include <algorithm>

#include "shell/parallel_parts.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kBlocksWorthAPart = 1024;

// Up to seven bytes in the low bytes, the length in the highest.
std::uint64_t packed(std::string_view text) {
  // "ST" packs to 0x0200000000005453: the bytes from the lowest up, the length 2 on top. An eighth
  // byte would run into the length, so callers check kLongest first.
  std::uint64_t key = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    key |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
  }
  return key | std::uint64_t{text.size()} << 56;
}

// Whether a packed identifier begins with `start` (of at most seven bytes), packed alike.
bool beginsWithPacked(std::uint64_t identifier, std::uint64_t start) {
  const std::uint64_t length = start >> 56;
  if ((identifier >> 56) < length) return false;
  // Keeps the low bytes that `start` fills and drops the length byte. A length of 2 shifts by 48
  // and leaves 0xFFFF, so "N1" matches both "N1" and "N10". Length 0 is set apart because a shift
  // by 64 is undefined.
  const std::uint64_t mask = length == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * length);
  return (identifier & mask) == (start & mask);
}

}  // namespace

void IdentifierBlocks::note(Block& block, std::string_view identifier) {
  if (block.walked) return;
  if (identifier.size() > kLongest) {
    block.walked = true;
    return;
  }
  const std::uint64_t key = packed(identifier);
  for (std::size_t k = 0; k < block.distinct; ++k) {
    if (block.identifiers[k] == key) {
      ++block.counts[k];
      return;
    }
  }
  if (block.distinct == kMostDistinct) {
    // A new identifier with no slot left makes the counts partial, so they are no longer used for
    // this block.
    block.walked = true;
    return;
  }
  block.identifiers[block.distinct] = key;
  block.counts[block.distinct] = 1;
  ++block.distinct;
}

IdentifierBlocks::IdentifierBlocks(const x12::SegmentTable& table) : m_table(table) {
  const std::size_t rows = table.rowCount();
  // Rounds up, so 1025 rows make two blocks, the second holding one row.
  m_blocks.resize((rows + kRowsABlock - 1) / kRowsABlock);
  const std::size_t blocks = m_blocks.size();
  const unsigned parts = shell::partCount(blocks, kBlocksWorthAPart);
  // m_blocks has its full size before the parts start, and each part writes only the blocks of its
  // own span.
  shell::runParts(parts, [&](unsigned part) {
    const std::size_t end = shell::partStart(0, blocks, part + 1, parts);
    for (std::size_t b = shell::partStart(0, blocks, part, parts); b < end; ++b) {
      Block& block = m_blocks[b];
      const std::size_t last = std::min(rows, firstRowOf(b + 1) - 1);
      for (std::size_t row = firstRowOf(b); row <= last && !block.walked; ++row) {
        note(block, table.identifier(row));
      }
    }
  });
}

bool IdentifierBlocks::mayHold(std::size_t b, std::string_view start) const {
  const Block& block = m_blocks[b];
  if (block.walked || start.empty()) return true;
  // Identifiers in a block not marked walked have at most kLongest bytes, so none can begin with a
  // longer text.
  if (start.size() > kLongest) return false;
  const std::uint64_t key = packed(start);
  return std::any_of(block.identifiers.begin(), block.identifiers.begin() + block.distinct,
                     [&](std::uint64_t identifier) { return beginsWithPacked(identifier, key); });
}

std::size_t IdentifierBlocks::countInRows(std::string_view start, std::size_t first,
                                          std::size_t end) const {
  std::size_t count = 0;
  for (std::size_t row = first; row < end; ++row) {
    if (x12::beginsWith(m_table.identifier(row), start)) ++count;
  }
  return count;
}

std::size_t IdentifierBlocks::countBeginningWith(std::string_view start, std::size_t first,
                                                 std::size_t end) const {
  std::size_t count = 0;
  const std::uint64_t key = start.size() > kLongest ? 0 : packed(start);
  for (std::size_t row = first; row < end;) {
    const std::size_t b = blockOf(row);
    const std::size_t blockEnd = std::min(end, firstRowOf(b + 1));
    const Block& block = m_blocks[b];
    // Stored counts cover whole blocks only. For rows 1 up to 3000, the first two blocks can use
    // their counts, while rows 2049 to 2999 are read one by one.
    if (block.walked || row != firstRowOf(b) || blockEnd != firstRowOf(b + 1)) {
      count += countInRows(start, row, blockEnd);
    } else if (start.size() <= kLongest) {
      for (std::size_t k = 0; k < block.distinct; ++k) {
        if (beginsWithPacked(block.identifiers[k], key)) count += block.counts[k];
      }
    }
    row = blockEnd;
  }
  return count;
}

}  // namespace vellumar::transactions
