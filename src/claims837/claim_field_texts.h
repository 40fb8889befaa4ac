#pragma once
// The fixed texts and reshaping of claim field values: code-to-word tables, code descriptions,
// the spaced amount, date and diagnosis forms, and the total of several claim amounts.

#include <span>
#include <string>
#include <string_view>

#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {

// The value after the row's post-processing; `codes` names the list for the two code-list forms.
std::string postProcess(Post post, CodeListRef codes, std::string_view value);

// The sum of amounts (their leading numeric parts) written with as many decimals as the amount
// with the most, without leading blanks: 100 and 25.5 give "125.5".
std::string sumOfAmounts(std::span<const std::string> amounts);

}  // namespace vellumar::claims837
