#pragma once
// The printed forms of the 277 claim status and 270/271 eligibility views: the listing printer's
// jobs for their lines, each under its own title.

#include <string>
#include <string_view>
#include <vector>

#include "output/listing_printer.h"

namespace vellumar::output {

inline constexpr std::string_view kClaimStatusListingPrintTitle = "X12 277 Batch Listing";
inline constexpr std::string_view kClaimStatusDetailPrintTitle = "X12 277 Response Data";
inline constexpr std::string_view kEligibilityDetailPrintTitle = "Eligibility";

// The 277 listing's Print: every listing line (without the numbers the list shows).
ListingPrintJob claimStatusListingPrintJob(std::vector<std::string> lines);

// The 277 detail's Print: the detail lines as shown.
ListingPrintJob claimStatusDetailPrintJob(std::vector<std::string> lines);

// The eligibility detail's Print: the detail lines as shown.
ListingPrintJob eligibilityDetailPrintJob(std::vector<std::string> lines);

}  // namespace vellumar::output
