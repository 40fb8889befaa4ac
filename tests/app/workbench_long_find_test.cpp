// Finding with a regular expression in a segment of many kilobytes: every match found where it
// lies, whatever window of the text the expression read it in, and a match far longer than a
// window never overflows the stack.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/workbench_find.h"

namespace vellumar::app {
namespace {

TEST(WorkbenchLongFind, MatchesAcrossTheWindowsOfALongText) {
  std::string text(20000, '.');
  // At the start, across the middle and the end of the first windows, and at the end.
  const std::vector<std::size_t> places = {0, 2046, 4093, 4100, 6142, 8190, 19997};
  for (std::size_t at : places) text.replace(at, 3, "X12");
  const TextMatcher matcher({"x1[0-9]", false, false, true});
  std::vector<std::size_t> found;
  matcher.forEachMatch(text, [&](std::size_t offset, std::size_t length) {
    EXPECT_EQ(length, 3u);
    found.push_back(offset);
    return true;
  });
  EXPECT_EQ(found, places);
  EXPECT_TRUE(matcher.matchesAnywhere(text));

  // Anchors hold at the text's own ends only, not where a window ends (4096).
  EXPECT_EQ(TextMatcher({"^X12", false, false, true}).matches(text).size(), 1u);
  EXPECT_EQ(TextMatcher({"X12$", false, false, true}).matches(text),
            (std::vector<std::pair<std::size_t, std::size_t>>{{19997, 3}}));
  // A word is bounded by the text around the window too.
  text.replace(4095, 6, "AWORDB");
  EXPECT_EQ(TextMatcher({"WORD", false, true, true}).matches(text).size(), 0u);
}

TEST(WorkbenchLongFind, AMatchOfMegabytesEndsWhereTheWindowDoes) {
  const std::string text = "<" + std::string(1'000'000, 'A') + ">";
  const std::vector<std::pair<std::size_t, std::size_t>> found =
      TextMatcher({"A+", true, false, true}).matches(text);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().first, 1u);
  EXPECT_EQ(found.back().first + found.back().second, text.size() - 1);
  for (const auto& [offset, length] : found) EXPECT_LE(length, 4096u);
  // Longer than a window, it is not found at all; but looking for it is safe.
  EXPECT_FALSE(TextMatcher({"<A*>", false, false, true}).matchesAnywhere(text));
}

TEST(WorkbenchLongFind, CancelStopsWithinALongSegment) {
  class OneRow final : public RowTexts {
   public:
    explicit OneRow(std::string text) : m_text(std::move(text)) {}
    std::size_t rowCount() const override { return 1; }
    std::string_view text(std::size_t) const override { return m_text; }

   private:
    std::string m_text;
  };
  const OneRow row(std::string(8'000'000, 'A') + "NEEDLE");
  const std::atomic<bool> cancel{true};
  for (const bool expression : {false, true}) {
    const TextMatcher matcher({"needle", false, false, expression});
    EXPECT_TRUE(findMatch(row, matcher, 1, 0, true, true));
    EXPECT_FALSE(findMatch(row, matcher, 1, 0, true, true, {&cancel, nullptr}));
    EXPECT_TRUE(matchingRows(row, matcher, {&cancel, nullptr}).empty());
  }
}

}  // namespace
}  // namespace vellumar::app
