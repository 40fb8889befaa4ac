#include "shell/ordered_blocks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vellumar::shell {
namespace {

template <typename Block>
struct Slot {
  Block text;
  std::exception_ptr error;
  bool done = false;
};

}  // namespace

template <typename Block>
void makeBlocksInOrder(std::size_t count, unsigned workers,
                       const std::function<void(std::size_t k, unsigned w, Block& block)>& make,
                       const std::function<void(std::size_t k, Block& block)>& take) {
  if (count == 0) return;
  workers = static_cast<unsigned>(std::clamp<std::size_t>(workers, 1, count));
  // Blocks made but not yet taken stay within a ring, which bounds the memory held.
  std::vector<Slot<Block>> ring(std::min<std::size_t>(count, std::size_t{2} * workers));
  std::mutex mutex;
  // One waiter each, so that no event wakes every thread: the calling thread waits for its next
  // block to be made, a helper for a place in the ring.
  std::condition_variable made;
  std::condition_variable roomInRing;
  std::size_t nextToMake = 0;
  std::size_t nextToTake = 0;
  const auto mayMake = [&] { return nextToMake < count && nextToMake < nextToTake + ring.size(); };

  const auto makeOne = [&](unsigned worker, std::unique_lock<std::mutex>& lock) {
    const std::size_t k = nextToMake++;
    Slot<Block>& slot = ring[k % ring.size()];
    lock.unlock();
    slot.text.clear();
    slot.error = nullptr;
    try {
      make(k, worker, slot.text);
    } catch (...) {
      slot.error = std::current_exception();
    }
    lock.lock();
    slot.done = true;
    made.notify_one();
  };
  const auto helperLoop = [&](unsigned worker) {
    std::unique_lock lock(mutex);
    while (true) {
      roomInRing.wait(lock, [&] { return nextToMake >= count || mayMake(); });
      if (nextToMake >= count) return;
      makeOne(worker, lock);
    }
  };
  const auto stopHelpers = [&](std::vector<std::jthread>& helpers) {
    {
      const std::lock_guard lock(mutex);
      nextToMake = count;
    }
    roomInRing.notify_all();
    helpers.clear();  // joins: the blocks being made are finished
  };

  std::vector<std::jthread> helpers;
  for (unsigned w = 1; w < workers; ++w) {
    try {
      helpers.emplace_back(helperLoop, w);
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give: the helpers started and this one do it
    }
  }
  try {
    std::unique_lock lock(mutex);
    while (nextToTake < count) {
      Slot<Block>& slot = ring[nextToTake % ring.size()];
      if (slot.done) {
        lock.unlock();
        if (slot.error) std::rethrow_exception(slot.error);
        take(nextToTake, slot.text);
        lock.lock();
        slot.done = false;
        ++nextToTake;
        roomInRing.notify_one();  // one place more: one helper may make one block
      } else if (mayMake()) {
        makeOne(0, lock);
      } else {
        made.wait(lock);
      }
    }
  } catch (...) {
    stopHelpers(helpers);
    throw;
  }
}

template void makeBlocksInOrder<std::string>(
    std::size_t, unsigned, const std::function<void(std::size_t, unsigned, std::string&)>&,
    const std::function<void(std::size_t, std::string&)>&);
template void makeBlocksInOrder<ByteBlock>(
    std::size_t, unsigned, const std::function<void(std::size_t, unsigned, ByteBlock&)>&,
    const std::function<void(std::size_t, ByteBlock&)>&);

void makeInOrder(std::size_t count, unsigned workers, const MakeBlock& make,
                 const TakeBlock& take) {
  makeBlocksInOrder<std::string>(count, workers, make, take);
}

}  // namespace vellumar::shell
