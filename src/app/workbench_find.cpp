#include "app/workbench_find.h"

#include <algorithm>
#include <cctype>

namespace vellumar::app {

namespace {

// The most of a text the expression reads at once, and how far each window moves on.
constexpr std::size_t kRegexWindow = 4096;
constexpr std::size_t kRegexStep = kRegexWindow / 2;

// A plain search of a long text looks at Cancel after each megabyte.
constexpr std::size_t kBytesBetweenLooks = (std::size_t{1} << 20) - 1;

bool cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

char folded(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool wordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool stopped(const FindControl& control, std::size_t done, std::size_t total) {
  if ((done & 0xFFFF) != 0) return false;
  if (control.percent != nullptr && total > 0) {
    control.percent->store(static_cast<int>(done * 100 / total), std::memory_order_relaxed);
  }
  return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
}

}  // namespace

TextMatcher::TextMatcher(FindQuery query) : m_query(std::move(query)) {
  if (m_query.text.empty()) {
    m_error = "Nothing to find";
    return;
  }
  if (m_query.regularExpression) {
    try {
      auto flags = std::regex::ECMAScript | std::regex::optimize;
      if (!m_query.matchCase) flags |= std::regex::icase;
      m_regex.emplace(m_query.text, flags);
    } catch (const std::regex_error& error) {
      m_error = std::string("Not a valid regular expression: ") + error.what();
    }
    return;
  }
  m_folded = m_query.text;
  if (!m_query.matchCase) {
    for (char& c : m_folded) c = folded(c);
  }
}

bool TextMatcher::wordBounded(std::string_view text, std::size_t offset, std::size_t length) const {
  if (!m_query.wholeWord) return true;
  const bool before = offset == 0 || !wordCharacter(text[offset - 1]);
  const bool after = offset + length >= text.size() || !wordCharacter(text[offset + length]);
  return before && after;
}

std::vector<std::pair<std::size_t, std::size_t>> TextMatcher::matches(std::string_view text) const {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  forEachMatch(text, [&found](std::size_t offset, std::size_t length) {
    found.emplace_back(offset, length);
    return true;
  });
  return found;
}

void TextMatcher::forEachMatch(std::string_view text,
                               const std::function<bool(std::size_t, std::size_t)>& visit,
                               const std::atomic<bool>* cancel) const {
  if (!valid()) return;
  if (m_regex) {
    forEachRegexMatch(text, visit, cancel);
    return;
  }
  const std::size_t length = m_folded.size();
  for (std::size_t at = 0; at + length <= text.size(); ++at) {
    if ((at & kBytesBetweenLooks) == kBytesBetweenLooks && cancelled(cancel)) return;
    bool same = true;
    for (std::size_t i = 0; i < length && same; ++i) {
      const char c = m_query.matchCase ? text[at + i] : folded(text[at + i]);
      same = c == m_folded[i];
    }
    if (same && wordBounded(text, at, length)) {
      if (!visit(at, length)) return;
      at += length - 1;
    }
  }
}

void TextMatcher::forEachRegexMatch(std::string_view text,
                                    const std::function<bool(std::size_t, std::size_t)>& visit,
                                    const std::atomic<bool>* cancel) const {
  // The expression reads a long text a window at a time, each window overlapping the one before
  // by half: the matcher recurses once for each byte of a match, and a match of some tens of
  // kilobytes would overflow the stack.
  std::size_t reported = 0;  // where the last match reported ends
  for (std::size_t begin = 0; begin < text.size() || begin == 0; begin += kRegexStep) {
    if (begin > 0 && cancelled(cancel)) return;
    const std::size_t end = std::min(text.size(), begin + kRegexWindow);
    const bool last = end == text.size();
    // From where the last match reported ends, so that no match is reported twice or cut.
    const std::size_t from = std::max(begin, reported);
    auto flags = std::regex_constants::match_default;
    if (from > 0) flags |= std::regex_constants::match_prev_avail;
    if (!last) flags |= std::regex_constants::match_not_eol;
    for (auto it = std::cregex_iterator(text.data() + from, text.data() + end, *m_regex, flags);
         it != std::cregex_iterator(); ++it) {
      const std::size_t offset = from + static_cast<std::size_t>(it->position());
      const auto length = static_cast<std::size_t>(it->length());
      if (!last && offset >= begin + kRegexStep) break;  // the next window holds it whole
      if (length == 0) continue;                         // an empty match marks nothing
      if (!wordBounded(text, offset, length)) continue;
      if (!visit(offset, length)) return;
      reported = offset + length;
    }
    if (last) return;
  }
}

bool TextMatcher::matchesAnywhere(std::string_view text, const std::atomic<bool>* cancel) const {
  if (!valid()) return false;
  bool any = false;
  forEachMatch(
      text,
      [&any](std::size_t, std::size_t) {
        any = true;
        return false;
      },
      cancel);
  return any;
}

namespace {

// A table's segment texts as a search reads them.
class TableTexts final : public RowTexts {
 public:
  explicit TableTexts(const x12::SegmentTable& table) : m_table(table) {}
  std::size_t rowCount() const override { return m_table.rowCount(); }
  std::string_view text(std::size_t row) const override { return m_table.text(row); }

 private:
  const x12::SegmentTable& m_table;
};

}  // namespace

std::optional<FindMatch> findMatch(const RowTexts& texts, const TextMatcher& matcher,
                                   std::size_t row, std::size_t offset, bool forwards,
                                   bool includeStart, const FindControl& control) {
  const std::size_t rows = texts.rowCount();
  if (rows == 0 || !matcher.valid()) return std::nullopt;
  if (row < 1 || row > rows) row = forwards ? 1 : rows;
  // The start row is looked at twice: after the place first, before it once round the file.
  for (std::size_t step = 0; step <= rows; ++step) {
    if (stopped(control, step, rows)) return std::nullopt;
    const std::size_t at =
        forwards ? (row - 1 + step) % rows + 1 : (row - 1 + rows - step % rows) % rows + 1;
    std::optional<FindMatch> found;
    if (forwards) {
      // The first match after the place.
      matcher.forEachMatch(
          texts.text(at),
          [&](std::size_t start, std::size_t length) {
            if (step == 0 && (start < offset || (start == offset && !includeStart))) return true;
            if (step == rows && start > offset) return false;
            found = FindMatch{at, start, length};
            return false;
          },
          control.cancel);
    } else {
      // The last match before the place.
      matcher.forEachMatch(
          texts.text(at),
          [&](std::size_t start, std::size_t length) {
            if (step == 0 && start >= offset) return false;
            if (step == rows && start < offset) return true;
            found = FindMatch{at, start, length};
            return true;
          },
          control.cancel);
    }
    // A long segment may have been left part way by Cancel.
    if (cancelled(control.cancel)) return std::nullopt;
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<FindMatch> findMatch(const x12::SegmentTable& table, const TextMatcher& matcher,
                                   std::size_t row, std::size_t offset, bool forwards,
                                   bool includeStart, const FindControl& control) {
  return findMatch(TableTexts(table), matcher, row, offset, forwards, includeStart, control);
}

std::vector<std::size_t> matchingRows(const RowTexts& texts, const TextMatcher& matcher,
                                      const FindControl& control) {
  std::vector<std::size_t> rows;
  const std::size_t count = texts.rowCount();
  for (std::size_t row = 1; row <= count; ++row) {
    if (stopped(control, row - 1, count)) return {};
    if (matcher.matchesAnywhere(texts.text(row), control.cancel)) rows.push_back(row);
    if (cancelled(control.cancel)) return {};
  }
  return rows;
}

std::vector<std::size_t> matchingRows(const x12::SegmentTable& table, const TextMatcher& matcher,
                                      const FindControl& control) {
  return matchingRows(TableTexts(table), matcher, control);
}

}  // namespace vellumar::app
