#include "app/lines_presenter.h"

#include <algorithm>
#include <cctype>

namespace vellumar::app {
namespace {

// Measuring every line of a huge list would read all of it before the window opens.
constexpr std::size_t kMeasuredLines = 20000;
constexpr std::size_t kUnmeasuredWidth = 240;
constexpr int kSearchTextLimit = 200;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Searches ignore letter case, as the designed searches do.
bool containsIgnoringCase(std::string_view text, std::string_view wanted) {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const auto found = std::search(text.begin(), text.end(), wanted.begin(), wanted.end(),
                                 [&](char a, char b) { return lower(a) == lower(b); });
  return found != text.end();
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
  if (k >= 1 && k <= lineCount()) m_currentLine = k;
}

std::optional<std::size_t> LinesPresenter::findLine(std::string_view text, std::size_t from,
                                                    SearchDirection direction) const {
  const std::size_t count = lineCount();
  if (text.empty() || count == 0) return std::nullopt;
  if (direction == SearchDirection::Forward) {
    for (std::size_t k = std::max<std::size_t>(from, 1); k <= count; ++k) {
      if (containsIgnoringCase(line(k), text)) return k;
    }
    return std::nullopt;
  }
  for (std::size_t k = std::min(from, count); k >= 1; --k) {
    if (containsIgnoringCase(line(k), text)) return k;
  }
  return std::nullopt;
}

std::optional<std::string> LinesPresenter::promptSearchText(std::string_view initial) {
  std::optional<std::string> entered =
      m_port.promptText("Search", trimmed(initial), kSearchTextLimit);
  if (!entered) return std::nullopt;
  return trimmed(*entered);
}

void LinesPresenter::findNext(SearchDirection direction) {
  clearStatus();
  if (m_lastSearchText.empty()) {
    std::optional<std::string> entered = promptSearchText({});
    if (!entered || entered->empty()) return;
    m_lastSearchText = *entered;
  }
  const bool forward = direction == SearchDirection::Forward;
  if (!forward && m_currentLine <= 1) {
    setStatus("Not found");
    return;
  }
  const std::size_t from = forward ? m_currentLine + 1 : m_currentLine - 1;
  if (auto found = findLine(m_lastSearchText, from, direction)) {
    m_currentLine = *found;
  } else {
    setStatus("Not found");
  }
}

}  // namespace vellumar::app
