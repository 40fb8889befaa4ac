#pragma once
// What the acknowledgement and text message windows share: the one set's table they show, the
// file it came from, View Data on it, and Print of their own page under their clock.

#include <memory>
#include <string>

#include "app/lines_presenter.h"
#include "output/page_print.h"
#include "output/print_clock.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class TableWindowPresenter : public LinesPresenter {
 public:
  bool printCurrent() override {
    print();
    return true;
  }

  // View Data: the segment viewer (CTLD39420) on the whole table.
  void viewData();
  // Print: the window's own printed page.
  virtual output::PagePrintResult print() = 0;

 protected:
  // The table must outlive the presenter; the clock stamps the printed page.
  TableWindowPresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath,
                       std::string initialDirectory,
                       std::shared_ptr<const output::PrintClock> clock);

  const x12::SegmentTable& m_table;
  std::string m_filePath;
  std::string m_initialDirectory;
  std::shared_ptr<const output::PrintClock> m_clock;
};

}  // namespace vellumar::app
