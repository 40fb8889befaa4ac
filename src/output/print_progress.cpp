#include "output/print_progress.h"

#include <string>

namespace vellumar::output {

bool stopPrinting(shell::Progress& progress, std::size_t done, std::size_t total) {
  if (progress.cancelRequested()) return true;
  if (total > 0) {
    progress.setPercent(100.0 * static_cast<double>(done) / static_cast<double>(total));
  }
  return false;
}

bool runPrintJob(ui::Port& port, ui::PageSink& sink, std::string_view title, std::size_t pages,
                 const std::function<bool(shell::Progress&)>& draw) {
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
