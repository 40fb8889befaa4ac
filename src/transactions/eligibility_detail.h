#pragma once
// The 270/271 eligibility detail: the text sheet of one subscriber loop with subscriber,
// dependent, information receiver, request validation, traces, inquiry, dates and benefits.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/hierarchy_items.h"

namespace vellumar::transactions {

// The detail window's own texts.
inline constexpr std::string_view kEligibilityDetailTitle = " Eligibility Data ";
inline constexpr std::string_view kEligibilityDetailHeader = "Eligibility Data Detail";

// CTL39412E: the detail lines of loop k of a 270 or 271 ("Request" or "Response" first). The
// information receiver is read from the interchange that holds the loop.
std::vector<std::string> eligibilityDetail(HierarchyItems& items, std::size_t loop,
                                           std::string_view setIdentifier);

}  // namespace vellumar::transactions
