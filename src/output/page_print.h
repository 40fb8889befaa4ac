#pragma once
// Sends pages already laid out to the default printer: the job begins, the two-second "Printing"
// message shows, the pages are drawn and the preview opens. Shared by the printed forms.

#include <string>

#include "output/listing_printer.h"
#include "ui/port.h"

namespace vellumar::output {

enum class PagePrintStatus {
  Printed,
  NoFile,     // the file the pages describe is no longer on disk
  NoPrinter,  // no default printer: nothing is shown
};

struct PagePrintResult {
  PagePrintStatus status = PagePrintStatus::NoPrinter;
  int pageCount = 0;
};

struct PagePrintRequest {
  std::string previewTitle;
  ui::Orientation orientation = ui::Orientation::Portrait;
  std::string messageTitle;  // the two-second message's box title
  std::string message;
};

// The job is begun before the message so that without a printer the person sees nothing at all.
PagePrintResult printPages(ui::Port& port, const PagePrintRequest& request,
                           const PageLayout& layout);

}  // namespace vellumar::output
