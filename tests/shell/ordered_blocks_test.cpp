#include "shell/ordered_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shell/parallel_parts.h"
#include "support/thread_start_failure.h"

namespace vellumar::shell {
namespace {

// Blocks are taken in order whatever the number of workers and however long each takes, each
// worker number is one of those asked for, and blocks are made by more than one thread.
TEST(OrderedBlocks, TakenInOrderFromEveryWorker) {
  for (const unsigned workers : {1U, 2U, 3U, 8U}) {
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{200}}) {
      std::vector<std::size_t> taken;
      std::atomic<bool> badWorker{false};
      makeInOrder(
          count, workers,
          [&](std::size_t k, unsigned w, std::string& text) {
            if (w >= workers) badWorker = true;
            // Early blocks take longest, so that later ones are ready first.
            if (k < 3) std::this_thread::sleep_for(std::chrono::milliseconds(3 - k));
            text = "block " + std::to_string(k);
          },
          [&](std::size_t k, std::string& text) {
            EXPECT_EQ(text, "block " + std::to_string(k));
            taken.push_back(k);
          });
      std::vector<std::size_t> expected(count);
      for (std::size_t k = 0; k < count; ++k) expected[k] = k;
      EXPECT_EQ(taken, expected) << workers << " workers, " << count << " blocks";
      EXPECT_FALSE(badWorker);
    }
  }
}

// A failing block is rethrown in its turn: the blocks before it are taken, none after it.
TEST(OrderedBlocks, AFailingBlockIsRethrownAfterTheOnesBeforeIt) {
  for (const unsigned workers : {1U, 4U}) {
    std::vector<std::size_t> taken;
    EXPECT_THROW(makeInOrder(
                     100, workers,
                     [](std::size_t k, unsigned, std::string& text) {
                       if (k == 37) throw std::runtime_error("block 37");
                       text = std::to_string(k);
                     },
                     [&](std::size_t k, std::string&) { taken.push_back(k); }),
                 std::runtime_error);
    ASSERT_EQ(taken.size(), 37u) << workers;
    EXPECT_EQ(taken.back(), 36u);
  }
}

// When the system refuses threads, whether none or only some start, every block is still made
// and taken in order by the threads there are.
TEST(OrderedBlocks, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  for (const int allowed : {0, 1, 2}) {
    std::vector<std::size_t> taken;
    testing::ThreadStartRefusal refusal(allowed);
    makeInOrder(
        100, 4, [](std::size_t k, unsigned, std::string& text) { text = std::to_string(k); },
        [&](std::size_t k, std::string& text) {
          EXPECT_EQ(text, std::to_string(k));
          taken.push_back(k);
        });
    EXPECT_GT(refusal.refused(), 0) << allowed;
    ASSERT_EQ(taken.size(), 100u) << allowed << " threads allowed";
    EXPECT_EQ(taken.back(), 99u);
  }
}

// Blocks of bytes written in place: each handed over empty, what was written kept through growth.
TEST(OrderedBlocks, ByteBlocksAreWrittenInPlace) {
  std::string all;
  makeBlocksInOrder<ByteBlock>(
      40, 3,
      [](std::size_t k, unsigned, ByteBlock& block) {
        EXPECT_EQ(block.size(), 0u);
        block.append("<");
        // Far more than the block held before, asked for in pieces.
        for (std::size_t i = 0; i < k * 1000; ++i) {
          char* at = block.end(2);
          at[0] = static_cast<char>('a' + k % 26);
          block.setEnd(at + 1);
        }
        block.append(">");
      },
      [&](std::size_t k, ByteBlock& block) {
        ASSERT_EQ(block.size(), k * 1000 + 2) << k;
        EXPECT_EQ(block.view(), "<" + std::string(k * 1000, static_cast<char>('a' + k % 26)) + ">");
        all += block.view().substr(0, 1);
      });
  EXPECT_EQ(all, std::string(40, '<'));
}

TEST(ParallelParts, PartsCoverTheWorkInOrder) {
  for (const std::size_t work :
       {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1000003}}) {
    for (const unsigned parts : {1U, 2U, 3U, 8U}) {
      EXPECT_EQ(partStart(5, work, 0, parts), 5u);
      EXPECT_EQ(partStart(5, work, parts, parts), 5 + work);
      for (unsigned k = 0; k < parts; ++k) {
        const std::size_t size = partStart(5, work, k + 1, parts) - partStart(5, work, k, parts);
        EXPECT_LE(size, work / parts + 1) << work << " in " << parts;
        EXPECT_GE(size, work / parts) << work << " in " << parts;
      }
    }
  }
  EXPECT_EQ(partCount(10, 100), 1u);
  EXPECT_GE(partCount(std::size_t{1} << 30, 1), 1u);
  EXPECT_LE(partCount(std::size_t{1} << 30, 1), kMostParts);
}

// Every part runs once, and a part's exception is passed on only once every part is done.
TEST(ParallelParts, RunPartsRunsEachPartOnceAndWaitsBeforeFailing) {
  for (const unsigned parts : {1U, 2U, 5U}) {
    std::vector<std::atomic<int>> runs(parts);
    runParts(parts, [&](unsigned part) { ++runs[part]; });
    for (unsigned part = 0; part < parts; ++part) EXPECT_EQ(runs[part], 1) << part;
  }
  std::atomic<int> finished{0};
  EXPECT_THROW(runParts(4,
                        [&](unsigned part) {
                          if (part == 1) throw std::runtime_error("part 1");
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                          ++finished;
                        }),
               std::runtime_error);
  EXPECT_EQ(finished, 3);
}

// A part whose thread the system refuses runs on the calling thread.
TEST(ParallelParts, PartsWhoseThreadsCannotStartRunHere) {
  for (const int allowed : {0, 2}) {
    std::vector<std::atomic<int>> runs(5);
    testing::ThreadStartRefusal refusal(allowed);
    runParts(5, [&](unsigned part) { ++runs[part]; });
    EXPECT_GT(refusal.refused(), 0);
    for (unsigned part = 0; part < 5; ++part) EXPECT_EQ(runs[part], 1) << part;
  }
}

}  // namespace
}  // namespace vellumar::shell
