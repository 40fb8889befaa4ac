#pragma once
// What every list window of the program shares: a title, a heading over a list of numbered lines,
// text rows above and below it, rows of captioned buttons, the current line, search and closing.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/line_store.h"
#include "ui/port.h"

namespace vellumar::app {

struct Button {
  std::string caption;
  std::function<void()> press;
};

enum class SearchDirection { Forward, Backward };

// Searching more lines than this can pass half a second, so the meter shows and can cancel it.
inline constexpr std::size_t kLinesWorthAMeter = 200000;

class LinesPresenter : public ui::Presenter {
 public:
  explicit LinesPresenter(ui::Port& port) : m_port(port) {}

  virtual std::string title() const = 0;
  virtual std::string listHeader() const = 0;
  virtual std::size_t lineCount() const = 0;
  // Line k (from 1) as the list shows it.
  virtual std::string line(std::size_t k) const = 0;
  // Line k appended to `text`: what a long listing written out line after line asks for, so that
  // a presenter can spare each line a string of its own.
  virtual void appendLine(std::string& text, std::size_t k) const { text += line(k); }
  // Whether appendLine may run on several threads at once, each on other lines: true for a
  // presenter whose lines are built when it opens and only read afterwards.
  virtual bool linesReadConcurrently() const { return false; }
  // What line k is, shown when the pointer rests on it; empty for no tooltip.
  virtual std::string lineToolTip(std::size_t k) const {
    (void)k;
    return {};
  }
  // A second column beside line k (what the line is called); empty for none.
  virtual std::string lineNote(std::size_t k) const {
    (void)k;
    return {};
  }
  // What the message row shows while line k is current and nothing else is said; empty: nothing.
  virtual std::string lineStatus(std::size_t k) const {
    (void)k;
    return {};
  }
  // The most characters a line can have; an upper bound is enough.
  virtual std::size_t widestLine() const;
  // Text rows over the buttons (a view's header) and under the list (a summary).
  virtual std::vector<std::string> textAbove() const { return {}; }
  virtual std::vector<std::string> textBelow() const { return {}; }
  virtual std::vector<Button> buttonsAbove() = 0;
  virtual std::vector<Button> buttonsBelow() { return {}; }
  // Enter or a double click on the current line.
  virtual void activate() {}
  // The presenter's own print, reached by the window's print shortcut; false: none.
  virtual bool printCurrent() { return false; }

  std::size_t currentLine() const { return m_currentLine; }
  // Lines outside the list are ignored.
  void setCurrentLine(std::size_t k);

  // Find next / previous: the next line after (or before) the current one that holds the last
  // search text; without a text yet, asks for one. The current line stays where it was when
  // nothing is found, and the status says so. A long list is searched under the meter; its
  // Cancel leaves the current line where it was and claims nothing.
  void findNext(SearchDirection direction);
  const std::string& lastSearchText() const { return m_lastSearchText; }

  // A short word for the window's message row ("Not found"); cleared by the next action.
  const std::string& status() const { return m_status; }
  void clearStatus() { m_status.clear(); }

  bool closed() const { return m_closed; }
  // Closing with a choice made (Select in a selection window) or without one (Exit).
  void close(bool chosen = false) {
    m_closed = true;
    m_chosen = chosen;
  }
  bool chosen() const { return m_chosen; }
  // Selection windows stack their buttons beside the list instead of above it.
  virtual bool buttonsBeside() const { return false; }

  // Changes whenever the lines were replaced or changed, so a window knows to draw them again.
  unsigned revision() const { return m_revision; }

  // Actions of the program's own beyond the window's buttons (Validate), added by whoever shows
  // the window; the window offers them in a row of their own.
  void addAction(Button action) { m_actions.push_back(std::move(action)); }
  const std::vector<Button>& actions() const { return m_actions; }
  // After an action that changed the table under the lines: every line is drawn again.
  void tableChanged() { linesChanged(); }

 protected:
  // How a search that may run under the meter ended; `line` is the match when found.
  struct LineSearch {
    enum class Outcome { Found, NotFound, Cancelled } outcome = Outcome::NotFound;
    std::size_t line = 0;
  };
  // The first line from `from` on (or back) that contains `text`, regardless of letter case;
  // a list of more than kLinesWorthAMeter lines is searched under the meter.
  LineSearch findLine(std::string_view text, std::size_t from, SearchDirection direction);
  // A listing's Search over its lines (CTL39406AI): the text is remembered, the list
  // goes to its first line and the first line (line 1 included) whose text without trailing
  // blanks holds the search text becomes current; without a match the status says "Not found"
  // and the text followed by " Not Found" goes to the trace. Under the meter of a long list,
  // Cancel leaves the current line where it was and claims nothing.
  void searchFromTop(const std::vector<std::string>& lines, const std::string& text);
  void searchFromTop(const shell::LineStore& lines, const std::string& text);
  void searchFromTop(std::size_t lineCount, const std::function<std::string_view(std::size_t)>& at,
                     const std::string& text);
  void rememberSearch(std::string text) { m_lastSearchText = std::move(text); }
  void setStatus(std::string text) { m_status = std::move(text); }
  void linesChanged() { ++m_revision; }
  // Asks for a search text with the program's search prompt; absent when cancelled.
  std::optional<std::string> promptSearchText(std::string_view initial);

  ui::Port& m_port;

 private:
  std::size_t m_currentLine = 1;
  std::string m_lastSearchText;
  std::string m_status;
  bool m_closed = false;
  bool m_chosen = false;
  unsigned m_revision = 0;
  std::vector<Button> m_actions;
};

}  // namespace vellumar::app
