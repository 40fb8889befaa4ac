/*
 * Pins down which bytes a ControlReport writes down and what it does once its line limit is
 * reached.
 */
#include "utilities/control_report.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumar::utilities {
namespace {

TEST(ControlReport, NotesOnlyBytesBelow32) {
  struct Case {
    unsigned char byte;
    std::string line;
  };
  const Case cases[] = {{0, "Character(0):Position(5)\r\n"},
                        {31, "Character(31):Position(5)\r\n"},
                        {32, ""},
                        {'A', ""},
                        {200, ""}};
  for (const auto& c : cases) {
    ControlReport report;
    report.add(c.byte, 5);
    EXPECT_EQ(report.text(), c.line) << int{c.byte};
  }
}

TEST(ControlReport, IsBoundedAndCountsWhatFollowsPerCharacter) {
  ControlReport report;
  // The limit is 10000 lines, so offsets 10000 to 10004 overflow: 13 falls on the three even ones,
  // 10 on the two odd ones.
  for (std::uint64_t offset = 0; offset < ControlReport::kMaxLines + 5; ++offset) {
    report.add(offset % 2 == 0 ? 13 : 10, offset);
  }
  report.add('A', 1);
  EXPECT_EQ(report.lineCount(), ControlReport::kMaxLines);
  EXPECT_EQ(report.countBeyondLimit(13), 3u);
  EXPECT_EQ(report.countBeyondLimit(10), 2u);
  const std::string text = report.text();
  // The overflow summaries come after the last kept line, with 10 ahead of 13 although 13 was the
  // first to overflow.
  const std::string tail =
      "Character(10):Position(9999)\r\nCharacter(10):More(2)\r\nCharacter(13):More(3)\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace vellumar::utilities
