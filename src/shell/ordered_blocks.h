#pragma once
// Work cut into blocks that are made side by side on several threads and taken in order on the
// calling thread: a long listing written out, the passes of a file of many sets.

#include <cstddef>
#include <functional>
#include <string>

#include "shell/byte_block.h"

namespace vellumar::shell {

// Block k's text made by worker w (0 is the calling thread).
using MakeBlock = std::function<void(std::size_t k, unsigned w, std::string& text)>;
// Block k's text, taken in block order on the calling thread.
using TakeBlock = std::function<void(std::size_t k, std::string& text)>;

// Makes blocks 0 .. count - 1 on `workers` threads and takes each in order. The calling thread
// makes blocks too while the one it waits for is not ready, and at most two blocks a worker are
// held at once. An exception from `make` is rethrown in its block's turn, once the blocks before
// it are taken; the blocks being made then are finished and dropped.
void makeInOrder(std::size_t count, unsigned workers, const MakeBlock& make, const TakeBlock& take);

// The same for blocks of another kind (std::string, ByteBlock): each is handed to `make` empty,
// its memory kept from an earlier block.
template <typename Block>
void makeBlocksInOrder(std::size_t count, unsigned workers,
                       const std::function<void(std::size_t k, unsigned w, Block& block)>& make,
                       const std::function<void(std::size_t k, Block& block)>& take);

extern template void makeBlocksInOrder<std::string>(
    std::size_t, unsigned, const std::function<void(std::size_t, unsigned, std::string&)>&,
    const std::function<void(std::size_t, std::string&)>&);
extern template void makeBlocksInOrder<ByteBlock>(
    std::size_t, unsigned, const std::function<void(std::size_t, unsigned, ByteBlock&)>&,
    const std::function<void(std::size_t, ByteBlock&)>&);

}  // namespace vellumar::shell
