#pragma once
// The 270/271 eligibility listing's texts: one line per subscriber loop with the subscriber's
// name, or, for a 271 without subscriber loops, the response's reject reason.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/hierarchy_items.h"

namespace vellumar::transactions {

inline constexpr std::string_view kNoRequestsDetected = "No Requests Detected";
inline constexpr std::string_view kRejectReasonCodeBlank = "Reject Reason Code Blank ";

// The listing window's own texts.
inline constexpr std::string_view kEligibilityTitlePrefix = "View X12 ";  // + the set identifier
inline constexpr std::string_view kEligibilityRequestHeader = "Eligibility Request";
inline constexpr std::string_view kEligibilityResponseHeader = "Eligibility Response";

// True for a 270 (an inquiry), by the set identifier's beginning; anything else is a response.
bool isEligibilityRequest(std::string_view setIdentifier);

// SUBLNAME, a blank, "SUBMI. " when there is a middle initial, SUBFNAME.
std::string subscriberName(HierarchyItems& items, std::size_t loop);

struct EligibilityListing {
  std::size_t loopCount = 0;
  std::vector<std::string> lines;
  // What the list shows for each line: the loop number and a blank before a loop's line, two
  // blanks before a reject reason line, "1 " before "No Requests Detected".
  std::vector<std::string> displayLines;
};

// CTLD39412's lines for a 270 or a 271 table.
EligibilityListing buildEligibilityListing(HierarchyItems& items, std::string_view setIdentifier);

}  // namespace vellumar::transactions
