#include "transactions/remittance_texts.h"

#include <algorithm>
#include <limits>

namespace vellumar::transactions {
namespace {

constexpr int kMaxDecimals = 15;  // whole units of finer decimals would not fit in 64 bits

std::int64_t powerOfTen(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

std::uint64_t magnitudeOf(std::int64_t units) {
  return units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// A magnitude in units `exponent` decimals finer; the largest value when that leaves 64 bits.
std::uint64_t scaled(std::uint64_t magnitude, int exponent) {
  std::uint64_t value = 0;
  if (__builtin_mul_overflow(magnitude, static_cast<std::uint64_t>(powerOfTen(exponent)), &value)) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return value;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string moneyText(std::string_view amount) {
  std::string text;
  appendMoneyText(text, amount);
  return text;
}

void appendMoneyText(std::string& text, std::string_view amount) {
  text += amount;
  const std::size_t size = amount.size();
  if (size >= 3 && amount[size - 3] == '.') return;
  if ((size == 1 || size == 2) && amount[0] == '.') return;
  text += size >= 2 && amount[size - 2] == '.' ? "0" : ".00";
}

std::string dateText(std::string_view date) {
  if (date.size() != 8) return std::string(date);
  std::string text;
  text.reserve(10);
  text.append(date.substr(4, 2)).append("/").append(date.substr(6, 2)).append("/");
  text.append(date.substr(0, 4));
  return text;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void DecimalSum::add(std::string_view amount) {
  amount = trimmed(amount);
  bool negative = false;
  std::size_t i = 0;
  if (i < amount.size() && (amount[i] == '-' || amount[i] == '+')) negative = amount[i++] == '-';
  // Whole units of the finest decimal, checked: a sum that would leave 64 bits keeps its last
  // value rather than wrap (no real amount comes near).
  std::int64_t whole = 0;
  bool fits = true;
  for (; i < amount.size() && isDigit(amount[i]); ++i) {
    fits = fits && !__builtin_mul_overflow(whole, 10, &whole) &&
           !__builtin_add_overflow(whole, amount[i] - '0', &whole);
  }
  std::int64_t fraction = 0;
  int decimals = 0;
  if (i < amount.size() && amount[i] == '.') {
    for (++i; i < amount.size() && isDigit(amount[i]) && decimals < kMaxDecimals; ++i) {
      fraction = fraction * 10 + (amount[i] - '0');
      ++decimals;
    }
  }
  std::int64_t units = m_units;
  const int finest = std::max(decimals, m_decimals);
  std::int64_t added = 0;
  fits = fits && !__builtin_mul_overflow(units, powerOfTen(finest - m_decimals), &units) &&
         !__builtin_mul_overflow(whole, powerOfTen(finest), &added) &&
         !__builtin_add_overflow(added, fraction * powerOfTen(finest - decimals), &added) &&
         !(negative ? __builtin_sub_overflow(units, added, &units)
                    : __builtin_add_overflow(units, added, &units));
  if (!fits) {
    m_skipped = true;
    return;
  }
  m_peak = std::max(scaled(m_peak, finest - m_decimals), magnitudeOf(units));
  m_units = units;
  m_decimals = finest;
}

bool DecimalSum::addLater(const DecimalSum& later) {
  if (m_skipped || later.m_skipped) return false;
  const int finest = std::max(m_decimals, later.m_decimals);
  const std::uint64_t here = scaled(magnitudeOf(m_units), finest - m_decimals);
  const std::uint64_t laterPeak = scaled(later.m_peak, finest - later.m_decimals);
  // Added one at a time here, each running sum of the later amounts would be this sum plus one of
  // theirs, and each amount at most twice their peak: below this limit every step is exact.
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
  if (here > kLimit || laterPeak > kLimit) return false;
  m_units = m_units * powerOfTen(finest - m_decimals) +
            later.m_units * powerOfTen(finest - later.m_decimals);
  m_peak = std::max(scaled(m_peak, finest - m_decimals), here + laterPeak);
  m_decimals = finest;
  return true;
}

std::string DecimalSum::text() const {
  const auto scale = static_cast<std::uint64_t>(powerOfTen(m_decimals));
  const bool negative = m_units < 0;
  // Unsigned, so that the most negative sum has a magnitude too.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(m_units) : static_cast<std::uint64_t>(m_units);
  std::string text = std::to_string(magnitude / scale);
  if (m_decimals > 0) {
    const std::string fraction = std::to_string(magnitude % scale);
    text += '.';
    text.append(static_cast<std::size_t>(m_decimals) - fraction.size(), '0');
    text += fraction;
  }
  return negative ? "-" + text : text;
}

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string padded;
  if (text.size() < width) padded.assign(width - text.size(), ' ');
  padded += text;
  return padded;
}

}  // namespace vellumar::transactions
