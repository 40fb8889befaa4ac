#include "shell/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumar::shell {
namespace {

// Lines long and short enough to fill several blocks, one longer than any block.
std::vector<std::string> sampleLines() {
  std::vector<std::string> lines;
  for (int k = 0; k < 5000; ++k)
    lines.push_back("line " + std::to_string(k) + std::string(k % 97, '.'));
  lines.push_back(std::string(3 << 20, 'L'));
  lines.emplace_back();
  lines.push_back("last");
  return lines;
}

TEST(LineStore, KeepsEveryLineAsGivenAcrossBlocks) {
  const std::vector<std::string> expected = sampleLines();
  LineStore store;
  for (const std::string& line : expected) store.push_back(line);
  EXPECT_EQ(store, expected);
  const LineStore copy = store;  // a copy owns its texts
  store.clear();
  EXPECT_EQ(copy, expected);
  EXPECT_TRUE(store.empty());
}

TEST(LineStore, AppendReplaceAndGrowKeepTheOtherLines) {
  const std::vector<std::string> expected = sampleLines();
  LineStore first, later;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    (k < 3000 ? first : later).push_back(expected[k]);
  }
  first.append(std::move(later));
  EXPECT_EQ(first, expected);
  // The store moved from is empty, and filling it again leaves the other's texts alone.
  later.push_back("again");
  EXPECT_EQ(later, (std::vector<std::string>{"again"}));
  EXPECT_EQ(first, expected);

  std::vector<std::string> changed = expected;
  changed[10] = "replaced";
  first.replace(10, "replaced");
  changed.resize(changed.size() + 2);
  first.growTo(first.size() + 2);
  first.growTo(1);  // never shrinks
  EXPECT_EQ(first, changed);

  LineStore moved = std::move(first);
  first.push_back("reused");
  moved.push_back("after");
  changed.emplace_back("after");
  EXPECT_EQ(moved, changed);
  EXPECT_EQ(first, (std::vector<std::string>{"reused"}));
}

}  // namespace
}  // namespace vellumar::shell
