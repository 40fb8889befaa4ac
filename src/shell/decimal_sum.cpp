/*
 * Keeps an exact decimal total as a 128-bit integer in units of 10^-m_decimals. Each addition
 * brings both sides to the finer of the two scales and stores the result only when every step
 * fits. Otherwise m_tooLarge is set, later additions leave it set, and the text methods return
 * kTooLargeText. The scale never gets coarser, so rounding waits until fixedText() or
 * approximate().
 */
#include "shell/decimal_sum.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vellumar::shell {
namespace {

__extension__ typedef __int128 Units;
__extension__ typedef unsigned __int128 Magnitude;

constexpr int kMaxDecimals = 18;

// The exponent must not exceed 38, since 10^39 overflows a signed 128-bit number; 0 or less gives
// 1.
Units powerOfTen(int exponent) {
  Units value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Multiplies by 10^exponent; false when the result would leave 128 bits.
bool scaleUp(Units& units, int exponent) {
  // The builtin stores the wrapped product even when it overflows, so `units` is meaningless after
  // false.
  return !__builtin_mul_overflow(units, powerOfTen(exponent), &units);
}

// Digits come out lowest first and are reversed; the do-while makes zero give "0", not an empty
// text.
std::string digitsOf(Magnitude value) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string decimalText(Units units, int decimals) {
  const bool negative = units < 0;
  // Unsigned, so that the most negative sum has a magnitude too.
  const Magnitude magnitude =
      negative ? Magnitude{0} - static_cast<Magnitude>(units) : static_cast<Magnitude>(units);
  const auto scale = static_cast<Magnitude>(powerOfTen(decimals));
  std::string text = digitsOf(magnitude / scale);
  if (decimals > 0) {
    // The remainder loses its leading zeros and is padded back: -5 with 2 decimals gives "0", then
    // "5" padded to "05", so "-0.05".
    const std::string fraction = digitsOf(magnitude % scale);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return negative ? "-" + text : text;
}

}  // namespace

void DecimalSum::add(std::string_view amount) {
  if (m_tooLarge) return;
  std::size_t i = 0;
  while (i < amount.size() && (amount[i] == ' ' || amount[i] == '\t')) ++i;
  bool negative = false;
  if (i < amount.size() && (amount[i] == '-' || amount[i] == '+')) negative = amount[i++] == '-';
  // Eighteen digits fit a 64-bit number: most amounts are read without wider arithmetic.
  std::uint64_t leading = 0;
  for (int digits = 0; digits < 18 && i < amount.size() && isDigit(amount[i]); ++digits, ++i) {
    leading = leading * 10 + static_cast<std::uint64_t>(amount[i] - '0');
  }
  Units whole = leading;
  bool fits = true;
  // Digits from the nineteenth on go through checked 128-bit steps; after an overflow the loop
  // only skips digits.
  for (; i < amount.size() && isDigit(amount[i]); ++i) {
    fits = fits && !__builtin_mul_overflow(whole, 10, &whole) &&
           !__builtin_add_overflow(whole, amount[i] - '0', &whole);
  }
  Units fraction = 0;
  int decimals = 0;
  if (i < amount.size() && amount[i] == '.') {
    for (++i; i < amount.size() && isDigit(amount[i]); ++i) {
      // Trailing zeros add no precision; other digits beyond the limit cannot be held.
      if (decimals == kMaxDecimals) {
        fits = fits && amount[i] == '0';
        continue;
      }
      // At most 18 digits get here, so this cannot overflow. Trailing zeros within the limit count
      // as decimals: "12.50" gives 50 with 2 decimals.
      fraction = fraction * 10 + (amount[i] - '0');
      ++decimals;
    }
  }
  // With a total of 1.5 (15, 1 decimal), adding "-2.25" makes finest 2: units becomes 150, whole
  // 200 + 25 = 225, and the difference -75 reads "-0.75".
  const int finest = std::max(decimals, m_decimals);
  Units units = m_units;
  fits = fits && scaleUp(units, finest - m_decimals) && scaleUp(whole, finest) &&
         scaleUp(fraction, finest - decimals) && !__builtin_add_overflow(whole, fraction, &whole) &&
         !(negative ? __builtin_sub_overflow(units, whole, &units)
                    : __builtin_add_overflow(units, whole, &units));
  if (!fits) {
    m_tooLarge = true;
    return;
  }
  m_units = units;
  m_decimals = finest;
}

void DecimalSum::add(const DecimalSum& other) {
  if (m_tooLarge || other.m_tooLarge) {
    m_tooLarge = true;
    return;
  }
  const int finest = std::max(m_decimals, other.m_decimals);
  Units units = m_units;
  Units added = other.m_units;
  if (!scaleUp(units, finest - m_decimals) || !scaleUp(added, finest - other.m_decimals) ||
      __builtin_add_overflow(units, added, &units)) {
    m_tooLarge = true;
    return;
  }
  m_units = units;
  m_decimals = finest;
}

void DecimalSum::subtract(const DecimalSum& other) {
  // The copy carries over the scale and the too-large mark, so add() handles both, and subtracting
  // a sum from itself works.
  DecimalSum negated = other;
  // The most negative 128-bit number has no opposite: it stands for nothing an X12 text writes.
  if (__builtin_sub_overflow(Units{0}, other.m_units, &negated.m_units)) negated.m_tooLarge = true;
  add(negated);
}

void DecimalSum::showAtLeast(int decimals) {
  // Capping here keeps m_decimals within kMaxDecimals, which bounds the scaling in add().
  decimals = std::min(decimals, kMaxDecimals);
  if (m_tooLarge || decimals <= m_decimals) return;
  if (!scaleUp(m_units, decimals - m_decimals)) {
    m_tooLarge = true;
    return;
  }
  m_decimals = decimals;
}

std::string DecimalSum::text() const {
  if (m_tooLarge) return std::string(kTooLargeText);
  return decimalText(m_units, m_decimals);
}

std::string DecimalSum::fixedText(int decimals) const {
  if (m_tooLarge) return std::string(kTooLargeText);
  if (decimals >= m_decimals) {
    Units units = m_units;
    if (!scaleUp(units, decimals - m_decimals)) return std::string(kTooLargeText);
    return decimalText(units, decimals);
  }
  // Division truncates toward zero. For 2.345 to 2 places, 2345 / 10 leaves 234 and 5: a tie, and
  // 234 is even, so 2.34; 2.355 leaves the odd 235 and becomes 2.36.
  const Units divisor = powerOfTen(m_decimals - decimals);
  Units quotient = m_units / divisor;
  const Units remainder = m_units % divisor;
  // Twice the remainder against the divisor: past half rounds away from zero, a tie to even.
  const Units twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) {
    // The sign comes from m_units because the quotient may be 0: -0.6 to 0 places must become -1.
    quotient += m_units < 0 ? -1 : 1;
  }
  return decimalText(quotient, decimals);
}

// A total too large gives 0, as its text does not start with a number; tooLarge() tells the two
// apart.
double DecimalSum::approximate() const {
  return std::strtod(text().c_str(), nullptr);
}

}  // namespace vellumar::shell
