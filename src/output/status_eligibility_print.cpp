/*
 * Builds listing printer jobs from ready-made lines: the three public functions differ only in the
 * title they hand to one shared helper, which sets portrait and framed.
 */
#include "output/status_eligibility_print.h"

namespace vellumar::output {
namespace {

// Taken by value: each caller below moves its vector in, so the line strings get here uncopied.
ListingPrintJob portraitJob(std::vector<std::string> lines, std::string_view title) {
  ListingPrintJob job;
  job.lines = std::move(lines);
  job.title = std::string(title);
  job.orientation = ui::Orientation::Portrait;
  job.framed = true;
  return job;
}

}  // namespace

ListingPrintJob claimStatusListingPrintJob(std::vector<std::string> lines) {
  return portraitJob(std::move(lines), kClaimStatusListingPrintTitle);
}

ListingPrintJob claimStatusDetailPrintJob(std::vector<std::string> lines) {
  return portraitJob(std::move(lines), kClaimStatusDetailPrintTitle);
}

ListingPrintJob eligibilityDetailPrintJob(std::vector<std::string> lines) {
  return portraitJob(std::move(lines), kEligibilityDetailPrintTitle);
}

}  // namespace vellumar::output
