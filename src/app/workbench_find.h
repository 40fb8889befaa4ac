#pragma once
// Finding text in the workbench's segment list: plain or a regular expression, with or without
// case, whole words or not; forwards or backwards from a place, wrapping round the file. Long
// searches look at `cancel` now and then and report how far they got.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::app {

// The texts a search looks through, one a row from 1.
class RowTexts {
 public:
  virtual ~RowTexts() = default;
  virtual std::size_t rowCount() const = 0;
  virtual std::string_view text(std::size_t row) const = 0;
};

struct FindQuery {
  std::string text;
  bool matchCase = false;
  bool wholeWord = false;
  bool regularExpression = false;
};

struct FindMatch {
  std::size_t row = 0;  // from 1
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Where and how a search stops early: `cancel` is read, `percent` written (either may be null).
struct FindControl {
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<int>* percent = nullptr;
};

class TextMatcher {
 public:
  // An invalid regular expression leaves the matcher invalid(); `error()` says why.
  explicit TextMatcher(FindQuery query);
  bool valid() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  // Every match in `text`, in order.
  std::vector<std::pair<std::size_t, std::size_t>> matches(std::string_view text) const;
  // Calls `visit(offset, length)` for each match in order until it returns false, keeping none:
  // a segment of gigabytes may hold millions. A regular expression's match is found whole up to
  // 2 KB long; a longer one ends where the expression stopped reading (4 KB at most).
  // `cancel` (when given) is looked at now and then within a long text.
  void forEachMatch(std::string_view text,
                    const std::function<bool(std::size_t, std::size_t)>& visit,
                    const std::atomic<bool>* cancel = nullptr) const;
  bool matchesAnywhere(std::string_view text, const std::atomic<bool>* cancel = nullptr) const;

 private:
  bool wordBounded(std::string_view text, std::size_t offset, std::size_t length) const;
  void forEachRegexMatch(std::string_view text,
                         const std::function<bool(std::size_t, std::size_t)>& visit,
                         const std::atomic<bool>* cancel) const;

  FindQuery m_query;
  std::optional<std::regex> m_regex;
  std::string m_folded;  // the plain text, folded when case does not count
  std::string m_error;
};

// The next match after (forwards) or before (backwards) the place `row`/`offset` (a match at the
// place itself counts forwards only when `includeStart`), wrapping round the file; nullopt when
// there is none or the search was cancelled.
std::optional<FindMatch> findMatch(const RowTexts& texts, const TextMatcher& matcher,
                                   std::size_t row, std::size_t offset, bool forwards,
                                   bool includeStart, const FindControl& control = {});
std::optional<FindMatch> findMatch(const x12::SegmentTable& table, const TextMatcher& matcher,
                                   std::size_t row, std::size_t offset, bool forwards,
                                   bool includeStart, const FindControl& control = {});

// The rows holding a match, ascending (a filter); empty when cancelled.
std::vector<std::size_t> matchingRows(const RowTexts& texts, const TextMatcher& matcher,
                                      const FindControl& control = {});
std::vector<std::size_t> matchingRows(const x12::SegmentTable& table, const TextMatcher& matcher,
                                      const FindControl& control = {});

}  // namespace vellumar::app
