#pragma once
// The 277 batch listing's texts: one line per response (subscriber or patient name and total
// claim amount, or the configured columns), and what the list shows for each line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/configured_layouts.h"
#include "transactions/hierarchy_items.h"

namespace vellumar::transactions {

inline constexpr std::string_view kNoResponseDetected = "No Response Detected";
inline constexpr std::string_view kHealthLevelError = " Health Level Error";

// The listing window's own texts.
inline constexpr std::string_view kClaimStatusTitlePrefix = "View X12 ";  // + the set identifier
inline constexpr std::string_view kClaimStatusListHeader = "Response";
inline constexpr std::string_view kAcknowledgementNotLoaded = "997 Not Loaded";

// The default line of response k: SUBLNAME, SUBFNAME and "SUBMI." padded to 32 characters, then
// CLAIMTOTALAMOUNT, padded to 42; the patient's names when the subscriber has none; otherwise
// " Health Level Error".
std::string claimStatusLine(HierarchyItems& items, std::size_t response);

// The line of configured columns of response k, each a claim-level 277 field.
std::string claimStatusColumnsLine(HierarchyItems& items, std::size_t response,
                                   const ListingColumns& columns);

// What the list shows for line k (from 1): k left-aligned in five characters, a blank, the line.
std::string claimStatusDisplayText(std::size_t k, std::string_view line);

struct ClaimStatusListing {
  std::size_t responseCount = 0;
  std::vector<std::string> lines;  // "No Response Detected" alone when there is no response
};

// CTLD39410's lines: every response's line, configured columns when they are in use.
ClaimStatusListing buildClaimStatusListing(HierarchyItems& items, const ListingColumns& columns);

}  // namespace vellumar::transactions
