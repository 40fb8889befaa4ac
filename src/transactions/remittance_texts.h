#pragma once
// The money and date forms the remittance views show, and exact decimal sums of amount texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/decimal_sum.h"

namespace vellumar::transactions {

// CTL39400AF "$": an amount brought to two decimals as written (100 -> 100.00, 100.5 -> 100.50,
// "" -> .00); a text already ending in two decimals, or ".5"-like, is left as it is.
std::string moneyText(std::string_view amount);
// The same appended to `text`.
void appendMoneyText(std::string& text, std::string_view amount);

// CTL39400AF "D": CCYYMMDD as MM/DD/CCYY; a text of any other length as written.
std::string dateText(std::string_view date);

// Blanks on both sides removed; "not blank" in the views means this is not empty.
std::string_view trimmed(std::string_view text);
inline bool isBlank(std::string_view text) {
  return trimmed(text).empty();
}

// The program's one exact sum of amount texts.
using DecimalSum = shell::DecimalSum;

// Text padded with blanks on the right to `width` characters; never shortened.
std::string padRight(std::string text, std::size_t width);
// Text padded with blanks on the left to `width` characters; never shortened.
std::string padLeft(std::string_view text, std::size_t width);

}  // namespace vellumar::transactions
