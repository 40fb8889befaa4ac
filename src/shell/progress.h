#pragma once
// The progress meter's logic: long work reports percentages, and the meter window is redrawn only
// when the whole percentage changes, so tight loops can report as often as they like.

#include <cstddef>
#include <string_view>

#include "shell/progress_meter.h"

namespace vellumar::shell {

class Progress {
 public:
  // A progress without a meter reports nowhere; work can always be given one.
  Progress() = default;
  explicit Progress(ProgressMeter* meter) : m_meter(meter) {}

  // CTL394MTRA: opens the meter window with a title line and a window caption.
  void open(std::string_view title, std::string_view caption);
  // CTL394MTRC: any number, decimals included; shown clamped to 0..100, truncated.
  void setPercent(double percent);
  // CTL394MTRD: the message line.
  void setMessage(std::string_view text);
  // CTL394MTRB
  void close();

  bool cancelRequested() const { return m_meter != nullptr && m_meter->cancelRequested(); }
  // For a loop that looks in now and then: true when the person asked to stop, otherwise the
  // meter shows `done` of `total`.
  bool stopRequested(std::size_t done, std::size_t total);
  int shownPercent() const { return m_shown; }

 private:
  ProgressMeter* m_meter = nullptr;
  bool m_open = false;
  int m_shown = -1;
};

}  // namespace vellumar::shell
