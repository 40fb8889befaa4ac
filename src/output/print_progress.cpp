/*
 * Runs a drawing callback under a progress display and ends the sink according to its result.
 */
#include "output/print_progress.h"

#include <string>

namespace vellumar::output {

bool runPrintJob(ui::Port& port, ui::PageSink& sink, std::string_view title, std::size_t pages,
                 const std::function<bool(shell::Progress&)>& draw) {
  // Exactly 200 pages still pass a null meter; 201 is the first count that gets the port's.
  shell::Progress progress(pages > kPagesWorthAMeter ? &port.meter() : nullptr);
  progress.open("Printing " + std::string(title), "Please Stand By..");
  const bool drawn = draw(progress);
  progress.close();
  if (!drawn) {
    sink.abandon();
    return false;
  }
  sink.finish();
  return true;
}

}  // namespace vellumar::output
