#pragma once
// The 277 response detail: the text sheet of one response, in the default layout or in the
// screen layout of the settings file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/configured_layouts.h"
#include "transactions/hierarchy_items.h"

namespace vellumar::transactions {

// The detail window's own texts.
inline constexpr std::string_view kClaimStatusDetailTitle = " Response Data ";
inline constexpr std::string_view kClaimStatusDetailHeader = "Claim Data";

// The default layout: subscriber, patient, check and payment, status codes and their texts,
// trace and dates, service lines; ends with one empty line.
std::vector<std::string> claimStatusDefaultDetail(HierarchyItems& items, std::size_t response);

// The configured layout's sheet (65 lines) of response k's claim-level fields.
std::vector<std::string> claimStatusLayoutDetail(HierarchyItems& items, std::size_t response,
                                                 const ScreenLayout& layout);

// CTLD39425's lines: the configured layout when one is in use, else the default layout.
std::vector<std::string> claimStatusDetail(HierarchyItems& items, std::size_t response,
                                           const ScreenLayout& layout);

}  // namespace vellumar::transactions
