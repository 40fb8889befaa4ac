/*
 * Validates dates and times by slicing fixed-width digit fields and comparing them with calendar
 * and clock limits. Width and digits are tested first, because number() does no checking of its
 * own.
 */
#include "validation/calendar.h"
#include "shell/text_helpers.h"

namespace vellumar::validation {
namespace {

using shell::allDigits;

int number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool isCalendarDate(std::string_view text, bool withCentury) {
  const std::size_t width = withCentury ? 8 : 6;
  if (text.size() != width || !allDigits(text)) return false;
  // Without the century the year is read as 20YY, which keeps 00 a leap year as it was.
  const int year = withCentury ? number(text.substr(0, 4)) : 2000 + number(text.substr(0, 2));
  // Month and day are taken from the end, so one expression serves both widths: 20240229 and
  // 240229 both give 02 and 29.
  const int month = number(text.substr(width - 4, 2));
  const int day = number(text.substr(width - 2, 2));
  // The month range must be tested before daysIn, which uses the month as an array index.
  return month >= 1 && month <= 12 && day >= 1 && day <= daysIn(month, year);
}

bool isAnyCalendarDate(std::string_view text) {
  return isCalendarDate(text, text.size() == 8);
}

bool isClockTime(std::string_view text) {
  if (text.size() < 4 || text.size() > 8 || text.size() == 5 || !allDigits(text)) return false;
  if (number(text.substr(0, 2)) > 23 || number(text.substr(2, 2)) > 59) return false;
  // Five digits were refused above, so fewer than six means HHMM without seconds.
  return text.size() < 6 || number(text.substr(4, 2)) <= 59;
}

}  // namespace vellumar::validation
