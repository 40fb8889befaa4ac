/*
 * Lays the listing out first, because the sink is made with the layout's grid, and then draws into
 * it. A missing PDF writer or a sink that cannot be made ends with a message and kFailure.
 */
#include "cli/pdf_listing.h"

#include "cli/output.h"
#include "output/print_clock.h"

namespace vellumar::cli {

int printListingToPdf(const output::ListingPrintJob& job, const std::string& path,
                      const Services& services) {
  if (!services.makePdfSink) {
    printError("--print-to: this build of vellumar has no PDF writer");
    return kFailure;
  }
  const shell::DateFormat dateFormat = shell::DateFormat::MonthDayYear;
  const output::SystemPrintClock clock(dateFormat);
  const output::PageLayout layout = output::layoutListing(job, clock.timeText(), clock.dateText());
  auto sink = services.makePdfSink(path, job.orientation, layout.grid);
  if (!sink) {
    printError(path + ": cannot be written");
    return kFailure;
  }
  output::drawLayout(layout, *sink);
  return kSuccess;
}

}  // namespace vellumar::cli
