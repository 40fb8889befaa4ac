/*
 * Checks how one glibc setting is merged into a colon-separated tunables list: a null or empty
 * list becomes the setting alone, other settings get it appended, and nullopt means the list
 * already names it, whatever its value.
 */
#include "shell/huge_page_heap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vellumar::shell {
namespace {

TEST(HugePageHeap, TheTunableIsAddedOnceAndAValueSetByHandStands) {
  struct Case {
    const char* current;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {nullptr, "glibc.malloc.hugetlb=1"},
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      // The second start, and a choice made by hand, are left alone.
      {"glibc.malloc.hugetlb=1", std::nullopt},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", std::nullopt},
  };
  for (const Case& c : cases) {
    // A null char pointer must not be streamed, so the unset case is named in words.
    EXPECT_EQ(tunablesWithHugePageHeap(c.current), c.expected)
        << (c.current == nullptr ? "(unset)" : c.current);
  }
}

}  // namespace
}  // namespace vellumar::shell
