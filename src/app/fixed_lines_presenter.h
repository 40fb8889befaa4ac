#pragma once
// A list window whose lines are made when it opens (or when its view changes) and read as they
// are, and whose print shortcut prints them: the details, the EOB and the acknowledgement lines.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/lines_presenter.h"
#include "output/listing_printer.h"

namespace vellumar::app {

class FixedLinesPresenter : public LinesPresenter {
 public:
  explicit FixedLinesPresenter(ui::Port& port, std::vector<std::string> lines = {})
      : LinesPresenter(port), m_lines(std::move(lines)) {}

  std::size_t lineCount() const override { return m_lines.size(); }
  std::string line(std::size_t k) const override { return m_lines.at(k - 1); }
  bool printCurrent() override {
    print();
    return true;
  }

  const std::vector<std::string>& lines() const { return m_lines; }
  // The window's Print: its lines in their printed form.
  virtual output::PrintResult print() = 0;

 protected:
  std::vector<std::string> m_lines;
};

}  // namespace vellumar::app
