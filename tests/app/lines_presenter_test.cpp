// The list windows' shared search: find next / previous and a listing's Search from the top, the
// same with and without the meter, and a search stopped by Cancel that moves and claims nothing.
#include "app/lines_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "shell/trace.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

using Lines = std::vector<std::string>;

// Adds only storage to LinesPresenter, so the search under test is the shared one. Line numbers
// count from 1: line(1) is m_lines[0], and at() throws std::out_of_range for 0, where k - 1 wraps
// around, and for a number past the end.
class ListPresenter final : public LinesPresenter {
 public:
  ListPresenter(ui::Port& port, Lines lines) : LinesPresenter(port), m_lines(std::move(lines)) {}
  std::string title() const override { return "List"; }
  std::string listHeader() const override { return "Lines"; }
  std::size_t lineCount() const override { return m_lines.size(); }
  std::string line(std::size_t k) const override { return m_lines.at(k - 1); }
  std::vector<Button> buttonsAbove() override { return {}; }
  void search(const std::string& text) { searchFromTop(m_lines, text); }
  const Lines& lines() const { return m_lines; }

 private:
  Lines m_lines;
};

// The designed line search from the top: the first line whose text (trailing blanks removed)
// holds the text regardless of case; a miss is traced as the text and " Not Found".
struct ExpectedSearch {
  std::size_t line = 1;
  bool found = false;
};

// An independent model against which the presenter is compared. Empty text returns before the
// trace call, so it counts as not found yet traces no " Not Found".
ExpectedSearch designedSearchFromTop(const Lines& lines, std::string_view text) {
  if (text.empty()) return {};
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    std::string_view line = lines[k - 1];
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const auto hit =
        std::search(line.begin(), line.end(), text.begin(), text.end(), [](char a, char b) {
          // Without the casts, a plain char holding a byte from 0x80 up could reach tolower as a
          // negative int, which is undefined.
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        });
    if (hit != line.end()) return {k, true};
  }
  shell::trace(std::string(text) + " Not Found");
  return {};
}

// More lines than a search walks without the meter; "wanted" on the last one only.
Lines longList() {
  Lines lines(kLinesWorthAMeter + 10, "1 CLAIM  SMITH  100.00");
  lines.back() = "9 CLAIM  WANTED  5.00";
  return lines;
}

TEST(ListingSearch, FindsWhatTheDesignedLineSearchFinds) {
  const Lines small{"1 ACME  100.00  ", "2 Smith  50.00", "3 ACME CLINIC  7.00", "   "};
  struct Case {
    const char* text;
  };
  // Trailing blanks are not part of a line: "RICHARD   X" finds nothing.
  const Lines people{"P DOE JOHN", "S ROE RICHARD   ", "P SMITH ANN", "doe again"};
  const Case cases[] = {{"acme"}, {"smith  50"}, {"00  "}, {"CLINIC"},  {"none"},
                        {""},     {"1"},         {"doe"},  {"Richard"}, {"RICHARD   X"}};
  for (const Lines& lines : {small, people, Lines{}, longList()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(lines.size()) + " lines");
      shell::CapturingTraceSink expectedTrace;
      const ExpectedSearch expected = designedSearchFromTop(lines, c.text);
      // Copied before the second sink exists, so nothing the presenter traces can slip into the
      // expectation.
      const Lines expectedLines = expectedTrace.lines();

      shell::CapturingTraceSink trace;
      ui::ScriptedPort port;
      ListPresenter list(port, lines);
      list.setCurrentLine(3);
      list.search(c.text);
      EXPECT_EQ(list.currentLine(), lines.empty() ? 1 : expected.line);
      EXPECT_EQ(list.status(), expected.found ? "" : "Not found");
      EXPECT_EQ(trace.lines(), expectedLines);
      EXPECT_EQ(list.lastSearchText(), c.text);
      const bool longSearch = lines.size() > kLinesWorthAMeter && *c.text != '\0';
      EXPECT_EQ(port.recordingMeter.openCount, longSearch ? 1 : 0);
    }
  }
}

TEST(ListingSearch, CancelLeavesTheCurrentLineAndClaimsNothing) {
  shell::CapturingTraceSink trace;
  ui::ScriptedPort port;
  ListPresenter list(port, longList());
  list.setCurrentLine(7);
  port.recordingMeter.cancelAfter = 0;
  for (const char* text : {"wanted", "nowhere"}) {
    SCOPED_TRACE(text);
    list.search(text);
    EXPECT_EQ(list.currentLine(), 7u);
    EXPECT_EQ(list.status(), "");
    EXPECT_EQ(list.lastSearchText(), text);
  }
  EXPECT_TRUE(trace.lines().empty()) << "no \"Not Found\" for a search that did not finish";
  EXPECT_EQ(port.recordingMeter.title, "Searching for nowhere");
  EXPECT_FALSE(port.recordingMeter.isOpen);
}

TEST(FindNext, BothWaysWithAndWithoutTheMeter) {
  struct Case {
    const char* name;
    SearchDirection direction;
    std::size_t from;
    int cancelAfter;
    std::size_t expectedLine;
    const char* expectedStatus;
  };
  const std::size_t last = longList().size();
  // The line a search starts from is left out: forward from the last line is a miss although that
  // line holds the text. -1 lets a search run to its end, 0 cancels it. Backward from last - 1
  // there are still kLinesWorthAMeter + 8 lines to walk, enough for the meter.
  const Case cases[] = {
      {"forward to the last line", SearchDirection::Forward, 2, -1, last, ""},
      {"forward past the last match", SearchDirection::Forward, last, -1, last, "Not found"},
      {"backward to the first line", SearchDirection::Backward, last, -1, 1, ""},
      {"forward, cancelled", SearchDirection::Forward, 2, 0, 2, ""},
      {"backward, cancelled", SearchDirection::Backward, last - 1, 0, last - 1, ""},
  };
  Lines lines = longList();
  // A second match gives the backward search its target; the forward cases start behind it.
  lines.front() = "0 CLAIM  WANTED  1.00";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedPort port;
    ListPresenter list(port, lines);
    list.setCurrentLine(c.from);
    port.expectText("wanted");
    port.recordingMeter.cancelAfter = c.cancelAfter;
    list.findNext(c.direction);
    EXPECT_EQ(list.currentLine(), c.expectedLine);
    EXPECT_EQ(list.status(), c.expectedStatus);
    EXPECT_TRUE(port.allAnswersUsed());
  }
}

}  // namespace
}  // namespace vellumar::app
