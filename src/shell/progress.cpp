/*
 * Passes progress on to an open meter, and only when the whole percentage has changed.
 */
#include "shell/progress.h"

#include <algorithm>
#include <cmath>

namespace vellumar::shell {

void Progress::open(std::string_view title, std::string_view caption) {
  // Lies outside 0..100, so the first report after opening gets through, even 0.
  m_shown = -1;
  if (m_meter == nullptr) return;
  m_meter->open(title, caption);
  m_open = true;
}

void Progress::setPercent(double percent) {
  // The clamp would let NaN through, and converting NaN to int is undefined.
  if (std::isnan(percent)) percent = 0;  // 0 of 0 done
  int whole = static_cast<int>(std::clamp(percent, 0.0, 100.0));
  if (whole == m_shown) return;
  // Kept without an open meter too, so shownPercent still follows the work.
  m_shown = whole;
  if (m_open) m_meter->setPercent(whole);
}

bool Progress::stopRequested(std::size_t done, std::size_t total) {
  if (cancelRequested()) return true;
  if (total > 0) setPercent(100.0 * static_cast<double>(done) / static_cast<double>(total));
  return false;
}

void Progress::setMessage(std::string_view text) {
  if (m_open) m_meter->setMessage(text);
}

void Progress::close() {
  if (m_open) m_meter->close();
  m_open = false;
}

}  // namespace vellumar::shell
