#pragma once
// Exact decimal amounts for balancing: X12 "R" values read digit by digit, summed and compared
// without binary floating point, so 0.1 + 0.2 is exactly 0.3.

#include <optional>
#include <string>
#include <string_view>

namespace vellumar::validation {

// Wide enough for 30 digits and their sums.
__extension__ typedef __int128 WideUnits;
__extension__ typedef unsigned __int128 UnsignedWideUnits;

class DecimalAmount {
 public:
  DecimalAmount() = default;
  // An optional minus sign, digits and at most one decimal point ("-12.50", ".5", "100");
  // nullopt for anything else or more than 30 digits.
  static std::optional<DecimalAmount> parse(std::string_view text);

  DecimalAmount& operator+=(const DecimalAmount& other);
  DecimalAmount& operator-=(const DecimalAmount& other);
  friend DecimalAmount operator-(DecimalAmount a, const DecimalAmount& b) { return a -= b; }
  friend DecimalAmount operator+(DecimalAmount a, const DecimalAmount& b) { return a += b; }
  friend bool operator==(const DecimalAmount& a, const DecimalAmount& b);

  // Plain decimal text with as many decimals as the widest value that went into it ("12.50").
  std::string text() const;

 private:
  void rescale(int scale);
  WideUnits m_units = 0;  // the amount times 10^m_scale
  int m_scale = 0;
};

}  // namespace vellumar::validation
