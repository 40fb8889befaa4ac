#pragma once
// Masking of dates and times that keeps them valid: a date keeps its year and becomes the first of
// January (CCYY0101), a time becomes 0000, a range masks both of its ends.

#include <string_view>

namespace vellumar::utilities {

// Masks the date or time in [begin, end) in place, by its digits: line breaks inside it are
// passed over and stay. `format` is the date format qualifier before a date or period ("D8",
// "RD8", "DT", "TM", "DB", ...), empty for an element that is a date by its kind; `isTime` for a
// time element. Anything that is not the digits of a date is masked as text is.
void maskDate(char* begin, char* end, std::string_view format, bool isTime);

}  // namespace vellumar::utilities
