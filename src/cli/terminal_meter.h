#pragma once
// The progress meter on a terminal: a percentage redrawn in place on stderr.

#include <string>

#include "ui/port.h"

namespace vellumar::cli {

class TerminalMeter final : public ui::ProgressMeter {
 public:
  void open(std::string_view title, std::string_view caption) override;
  void setPercent(int percent) override;
  void setMessage(std::string_view) override {}
  void close() override;

 private:
  std::string m_title;
  bool m_drawn = false;
};

}  // namespace vellumar::cli
