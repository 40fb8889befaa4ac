#pragma once
// The plain-language texts of a 277 claim status: status category, status code and the entity
// the status is about (STC01 components 1, 2 and 3).

#include <string>
#include <string_view>

namespace vellumar::transactions {

// CTL39410E: the category's text (codes compared exactly), or the code followed by
// " Industry Code Not Found".
std::string statusCategoryText(std::string_view code);

// CTL39410H: the status code's text, blanks included, or the code followed by
// " F2 Industry Status Code Not Found".
std::string statusCodeText(std::string_view code);

// The entity identifier's description in the 277 dictionary (exact match); empty when unlisted.
std::string_view entityDescription(std::string_view code);

}  // namespace vellumar::transactions
