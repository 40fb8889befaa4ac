/*
 * Shapes amounts, dates and columns by length and character position alone, so text that is not a
 * number or date is never rejected.
 */
#include "transactions/remittance_texts.h"
#include "shell/text_helpers.h"

#include <algorithm>
#include <limits>

namespace vellumar::transactions {

std::string moneyText(std::string_view amount) {
  std::string text;
  appendMoneyText(text, amount);
  return text;
}

void appendMoneyText(std::string& text, std::string_view amount) {
  text += amount;
  const std::size_t size = amount.size();
  if (size >= 3 && amount[size - 3] == '.') return;
  // Without this test "." would become "..00" and ".5" would become ".50".
  if ((size == 1 || size == 2) && amount[0] == '.') return;
  text += size >= 2 && amount[size - 2] == '.' ? "0" : ".00";
}

std::string dateText(std::string_view date) {
  // Exactly eight characters keep each substr below in range: 20240131 gives 01/31/2024.
  if (date.size() != 8) return std::string(date);
  std::string text;
  text.reserve(10);
  text.append(date.substr(4, 2)).append("/").append(date.substr(6, 2)).append("/");
  text.append(date.substr(0, 4));
  return text;
}

std::string_view trimmed(std::string_view text) {
  return shell::trimBlanks(text);
}

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string padded;
  // The test keeps the unsigned subtraction from wrapping when the text is wider than the column.
  if (text.size() < width) padded.assign(width - text.size(), ' ');
  padded += text;
  return padded;
}

}  // namespace vellumar::transactions
