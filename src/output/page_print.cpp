/*
 * Starts the print job on the layout's own grid, so drawn positions match those the pages were
 * laid out for, and reports the layout's page count.
 */
#include "output/page_print.h"

#include <chrono>

namespace vellumar::output {

PagePrintResult printPages(ui::Port& port, const PagePrintRequest& request,
                           const PageLayout& layout) {
  auto sink = port.beginPrintJob(request.previewTitle, request.orientation, layout.grid);
  if (!sink) return {PagePrintStatus::NoPrinter, 0};
  port.showTimedMessage(request.messageTitle, request.message, std::chrono::seconds(2));
  drawLayout(layout, *sink);
  return {PagePrintStatus::Printed, static_cast<int>(layout.pages.size())};
}

}  // namespace vellumar::output
