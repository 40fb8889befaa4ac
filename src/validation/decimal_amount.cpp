/*
 * Holds a decimal as a whole number of units plus a count of decimals, and brings two values to
 * the same scale before adding or comparing them. Subtraction is addition of the negated value, so
 * the scaling is done in one place.
 */
#include "validation/decimal_amount.h"

#include <algorithm>

namespace vellumar::validation {

std::optional<DecimalAmount> DecimalAmount::parse(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  DecimalAmount amount;
  bool point = false;
  int digits = 0;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    // Leading and trailing zeros count towards the 30 digits; a second point ends up here and is
    // refused.
    if (c < '0' || c > '9' || ++digits > 30) return std::nullopt;
    amount.m_units = amount.m_units * 10 + (c - '0');
    if (point) ++amount.m_scale;
  }
  if (digits == 0) return std::nullopt;
  // "-12.50" arrives here as 1250 units with scale 2 and becomes -1250.
  if (negative) amount.m_units = -amount.m_units;
  return amount;
}

void DecimalAmount::rescale(int scale) {
  // Scales only upwards, so no decimals are lost: 1.5 at scale 2 turns from 15 into 150 units.
  while (m_scale < scale) {
    m_units *= 10;
    ++m_scale;
  }
}

DecimalAmount& DecimalAmount::operator+=(const DecimalAmount& other) {
  DecimalAmount right = other;
  const int scale = std::max(m_scale, right.m_scale);
  rescale(scale);
  right.rescale(scale);
  m_units += right.m_units;
  return *this;
}

DecimalAmount& DecimalAmount::operator-=(const DecimalAmount& other) {
  DecimalAmount right = other;
  right.m_units = -right.m_units;
  return *this += right;
}

bool operator==(const DecimalAmount& a, const DecimalAmount& b) {
  DecimalAmount left = a;
  DecimalAmount right = b;
  const int scale = std::max(left.m_scale, right.m_scale);
  left.rescale(scale);
  right.rescale(scale);
  return left.m_units == right.m_units;
}

std::string DecimalAmount::text() const {
  const bool negative = m_units < 0;
  UnsignedWideUnits value =
      negative ? static_cast<UnsignedWideUnits>(-m_units) : static_cast<UnsignedWideUnits>(m_units);
  // Digits are collected last first and padded so that one stands before the point: 5 units at
  // scale 2 become 500, reversed 005, then 0.05.
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  while (static_cast<int>(digits.size()) <= m_scale) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (m_scale > 0) digits.insert(digits.end() - m_scale, '.');
  return negative ? "-" + digits : digits;
}

}  // namespace vellumar::validation
