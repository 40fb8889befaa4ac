/*
 * Gives list windows their searches and their current line. Both kinds of search go through
 * walkLines, which visits lines in either direction and tells three endings apart: a line number,
 * 0 for no match, and no value for Cancel. searchFromTop remembers its text and findNext goes on
 * from the current line with it, so one can follow the other. Lines count from 1, and a search
 * moves the current line only once it has ended.
 */
#include "app/lines_presenter.h"

#include <algorithm>

#include "shell/progress.h"
#include "shell/text_helpers.h"
#include "shell/trace.h"
#include "x12/segment_view.h"
#include "x12/table_search.h"

namespace vellumar::app {
namespace {

// Measuring every line of a huge list would read all of it before the window opens.
constexpr std::size_t kMeasuredLines = 20000;
constexpr std::size_t kUnmeasuredWidth = 240;
constexpr int kSearchTextLimit = 200;

std::string trimmed(std::string_view text) {
  return std::string(shell::trimBlanks(text));
}

// The meter is looked at every so many lines: often enough for Cancel, rarely enough to be free.
constexpr std::size_t kLinesBetweenLooks = std::size_t{1} << 14;

// Looks at lines `first` to `last` (either way round) in order until `matches` says yes; under
// the meter when there are many of them. Absent when Cancel stopped the walk.
template <typename Matches>
std::optional<std::size_t> walkLines(ui::Port& port, std::string_view text, std::size_t first,
                                     std::size_t last, Matches matches) {
  const bool forward = first <= last;
  // Both ends count: from 10 back to 7 is 4 lines.
  const std::size_t total = (forward ? last - first : first - last) + 1;
  shell::Progress progress(total > kLinesWorthAMeter ? &port.meter() : nullptr);
  progress.open("Searching for " + std::string(text), "Please Wait..");
  // 0 can stand for no match because line numbers begin at 1.
  std::optional<std::size_t> found{0};
  for (std::size_t done = 0; done < total; ++done) {
    // Adding 1 keeps a look from falling on the very first line; the first one comes with 16,383
    // lines tested.
    if ((done + 1) % kLinesBetweenLooks == 0 && progress.stopRequested(done, total)) {
      found.reset();
      break;
    }
    const std::size_t k = forward ? first + done : first - done;
    if (matches(k)) {
      found = k;
      break;
    }
  }
  progress.close();
  return found;
}

}  // namespace

std::size_t LinesPresenter::widestLine() const {
  const std::size_t count = lineCount();
  if (count > kMeasuredLines) return kUnmeasuredWidth;
  std::size_t widest = 0;
  for (std::size_t k = 1; k <= count; ++k) widest = std::max(widest, line(k).size());
  return widest;
}

void LinesPresenter::setCurrentLine(std::size_t k) {
  // In an empty list no number passes, so the current line keeps its value.
  if (k >= 1 && k <= lineCount()) m_currentLine = k;
}

LinesPresenter::LineSearch LinesPresenter::findLine(std::string_view text, std::size_t from,
                                                    SearchDirection direction) {
  const std::size_t count = lineCount();
  if (text.empty() || count == 0) return {};
  const bool forward = direction == SearchDirection::Forward;
  // A start outside the list is pulled in only on the side the search comes from: in 10 lines,
  // forward from 0 starts at 1 and backward from 15 at 10, but forward from 11 or backward from 0
  // finds nothing. The search does not wrap around.
  const std::size_t first = forward ? std::max<std::size_t>(from, 1) : std::min(from, count);
  if (first < 1 || first > count) return {};
  const auto found = walkLines(m_port, text, first, forward ? count : 1, [&](std::size_t k) {
    return shell::containsIgnoringCase(line(k), text);
  });
  if (!found) return {LineSearch::Outcome::Cancelled, 0};
  if (*found == 0) return {};
  return {LineSearch::Outcome::Found, *found};
}

void LinesPresenter::searchFromTop(const std::vector<std::string>& lines, const std::string& text) {
  searchFromTop(
      lines.size(), [&](std::size_t index) -> std::string_view { return lines[index]; }, text);
}

void LinesPresenter::searchFromTop(const shell::LineStore& lines, const std::string& text) {
  searchFromTop(
      lines.size(), [&](std::size_t index) { return lines[index]; }, text);
}

// `at` gives the line at an index from 0.
void LinesPresenter::searchFromTop(std::size_t lineCount,
                                   const std::function<std::string_view(std::size_t)>& at,
                                   const std::string& text) {
  clearStatus();
  // Remembered before the walk, so Find next can use the text even after Cancel.
  rememberSearch(text);
  std::optional<std::size_t> found{0};
  if (!text.empty()) {
    if (lineCount > 0) {
      found = walkLines(m_port, text, 1, lineCount, [&](std::size_t k) {
        // walkLines counts from 1, at from 0.
        return shell::containsIgnoringCase(shell::trimTrailingBlanks(at(k - 1)), text);
      });
      if (!found) return;  // the search did not finish: nothing moves and nothing is claimed
    }
    if (*found == 0) shell::trace(text + " Not Found");
  }
  setCurrentLine(1);
  if (*found != 0) {
    setCurrentLine(*found);
  } else {
    setStatus("Not found");
  }
}

std::optional<std::string> LinesPresenter::promptSearchText(std::string_view initial) {
  std::optional<std::string> entered =
      m_port.promptText(ui::Question::SearchText, "Search", trimmed(initial), kSearchTextLimit);
  if (!entered) return std::nullopt;
  return trimmed(*entered);
}

void LinesPresenter::findNext(SearchDirection direction) {
  clearStatus();
  if (m_lastSearchText.empty()) {
    std::optional<std::string> entered = promptSearchText({});
    // Blanks alone are trimmed to nothing and end the action as Cancel does, with no text
    // remembered.
    if (!entered || entered->empty()) return;
    m_lastSearchText = *entered;
  }
  const bool forward = direction == SearchDirection::Forward;
  if (!forward && m_currentLine <= 1) {
    setStatus("Not found");
    return;
  }
  const std::size_t from = forward ? m_currentLine + 1 : m_currentLine - 1;
  const LineSearch found = findLine(m_lastSearchText, from, direction);
  switch (found.outcome) {
    case LineSearch::Outcome::Found:
      m_currentLine = found.line;
      break;
    case LineSearch::Outcome::NotFound:
      setStatus("Not found");
      break;
    case LineSearch::Outcome::Cancelled:
      break;
  }
}

}  // namespace vellumar::app
