#pragma once
// Dates and times as X12 writes them (CCYYMMDD or YYMMDD, HHMM[SS[d..]]), checked against the
// real calendar and clock: 20240230 is no date, 2460 no time.

#include <string_view>

namespace vellumar::validation {

// CCYYMMDD (withCentury) or YYMMDD, all digits, a day that exists in that month and year.
bool isCalendarDate(std::string_view text, bool withCentury);

// A date of either width: 8 digits with the century, 6 without.
bool isAnyCalendarDate(std::string_view text);

// HHMM, HHMMSS or HHMMSS followed by one or two decimal seconds digits.
bool isClockTime(std::string_view text);

}  // namespace vellumar::validation
