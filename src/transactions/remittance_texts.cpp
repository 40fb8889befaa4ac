#include "transactions/remittance_texts.h"

#include <algorithm>

namespace vellumar::transactions {
namespace {

constexpr int kMaxDecimals = 15;  // whole units of finer decimals would not fit in 64 bits

std::int64_t powerOfTen(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string moneyText(std::string_view amount) {
  std::string text(amount);
  const std::size_t size = text.size();
  if (size >= 3 && text[size - 3] == '.') return text;
  if ((size == 1 || size == 2) && text[0] == '.') return text;
  if (size >= 2 && text[size - 2] == '.') return text + "0";
  return text + ".00";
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
  std::int64_t whole = 0;
  for (; i < amount.size() && isDigit(amount[i]); ++i) whole = whole * 10 + (amount[i] - '0');
  std::int64_t fraction = 0;
  int decimals = 0;
  if (i < amount.size() && amount[i] == '.') {
    for (++i; i < amount.size() && isDigit(amount[i]) && decimals < kMaxDecimals; ++i) {
      fraction = fraction * 10 + (amount[i] - '0');
      ++decimals;
    }
  }
  if (decimals > m_decimals) {
    m_units *= powerOfTen(decimals - m_decimals);
    m_decimals = decimals;
  }
  const std::int64_t units =
      whole * powerOfTen(m_decimals) + fraction * powerOfTen(m_decimals - decimals);
  m_units += negative ? -units : units;
}

std::string DecimalSum::text() const {
  const std::int64_t scale = powerOfTen(m_decimals);
  const bool negative = m_units < 0;
  const std::int64_t magnitude = negative ? -m_units : m_units;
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
