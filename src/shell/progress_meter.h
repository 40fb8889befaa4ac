#pragma once
// The meter that long work reports to: the desktop's one modeless window, a terminal line, or a
// recording in tests. Percentages arrive clamped to 0..100.

#include <string_view>

namespace vellumar::shell {

class ProgressMeter {
 public:
  virtual ~ProgressMeter() = default;
  virtual void open(std::string_view title, std::string_view caption) = 0;
  virtual void setPercent(int percent) = 0;
  virtual void setMessage(std::string_view text) = 0;
  virtual void close() = 0;
  // True once the person asked to stop the work in progress.
  virtual bool cancelRequested() const { return false; }
};

}  // namespace vellumar::shell
