#pragma once
// The money and date forms the remittance views show, and exact decimal sums of amount texts.

#include <cstdint>
#include <string>
#include <string_view>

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

// A sum of amount texts (their leading numeric parts; empty counts 0), kept in whole units of the
// finest decimal seen so that no binary rounding creeps in.
class DecimalSum {
 public:
  void add(std::string_view amount);
  // Adds the sum of amounts that came after those added here, as adding them one at a time would
  // have. False, changing nothing, when a running sum may have come near the 64-bit limit on the
  // way: only adding them one at a time can tell then.
  bool addLater(const DecimalSum& later);
  bool isZero() const { return m_units == 0; }
  // Plain notation without blanks, with as many decimals as the most precise text added.
  std::string text() const;

 private:
  std::int64_t m_units = 0;
  int m_decimals = 0;
  std::uint64_t m_peak = 0;  // the largest running sum's magnitude, in units of m_decimals
  bool m_skipped = false;    // an amount was left out to keep the sum within 64 bits
};

// Text padded with blanks on the right to `width` characters; never shortened.
std::string padRight(std::string text, std::size_t width);
// Text padded with blanks on the left to `width` characters; never shortened.
std::string padLeft(std::string_view text, std::size_t width);

}  // namespace vellumar::transactions
