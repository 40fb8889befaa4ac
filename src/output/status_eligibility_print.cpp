#include "output/status_eligibility_print.h"

namespace vellumar::output {

ListingPrintJob claimStatusListingPrintJob(std::vector<std::string> lines) {
  return portraitListingJob(std::move(lines), kClaimStatusListingPrintTitle);
}

ListingPrintJob claimStatusDetailPrintJob(std::vector<std::string> lines) {
  return portraitListingJob(std::move(lines), kClaimStatusDetailPrintTitle);
}

ListingPrintJob eligibilityDetailPrintJob(std::vector<std::string> lines) {
  return portraitListingJob(std::move(lines), kEligibilityDetailPrintTitle);
}

}  // namespace vellumar::output
