#include "utilities/date_mask.h"

#include <array>
#include <cstddef>

namespace vellumar::utilities {
namespace {

bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Masks one part of a date (between range dashes), given as pointers to its digit bytes.
// `keepYear`: how many leading digits are the year and stay; `leadingDayMonth`: MMDDCCYY.
void maskPart(char* const* digits, std::size_t count, std::string_view format, bool isTime) {
  constexpr std::string_view kNewYear = "0101";
  auto zero = [&](std::size_t from) {
    for (std::size_t k = from; k < count; ++k) *digits[k] = '0';
  };
  if (isTime || format == "TM" || format == "RTM") return zero(0);
  if (format == "DB" && count == 8) {  // MMDDCCYY
    for (std::size_t k = 0; k < 4; ++k) *digits[k] = kNewYear[k];
    return;
  }
  if (format == "CY" && count == 4) return;  // a year alone
  if (format == "CM" && count == 6) {        // CCYYMM
    *digits[4] = '0';
    *digits[5] = '1';
    return;
  }
  std::size_t year = 0;
  if (count >= 8)
    year = 4;  // CCYYMMDD, CCYYMMDDHHMM, ...
  else if (count == 6)
    year = 2;  // YYMMDD
  if (year == 0) return zero(0);
  for (std::size_t k = 0; k < 4; ++k) *digits[year + k] = kNewYear[k];
  zero(year + 4);
}

void maskAsText(char* begin, char* end) {
  for (char* at = begin; at < end; ++at) {
    if (isDigit(*at))
      *at = '0';
    else if ((*at >= 'A' && *at <= 'Z') || static_cast<unsigned char>(*at) >= 0x80)
      *at = 'X';
    else if (*at >= 'a' && *at <= 'z')
      *at = 'x';
  }
}

}  // namespace

void maskDate(char* begin, char* end, std::string_view format, bool isTime) {
  // A date or period is at most 35 characters; anything longer is not one and is masked whole.
  constexpr std::size_t kLongest = 40;
  std::array<char*, kLongest> digits{};
  std::size_t count = 0;
  for (char* at = begin; at <= end; ++at) {
    if (at < end && isLineBreak(*at)) continue;
    if (at == end || *at == '-') {
      maskPart(digits.data(), count, format, isTime);
      count = 0;
      continue;
    }
    if (!isDigit(*at) || count == kLongest) return maskAsText(begin, end);
    digits[count++] = at;
  }
}

}  // namespace vellumar::utilities
