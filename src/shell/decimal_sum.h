#pragma once
// The one exact sum of decimal amount texts that every total of the program is: whole units of the
// finest decimal seen, wide enough for any X12 amount, and a total it cannot hold is said.

#include <string>
#include <string_view>

namespace vellumar::shell {

class DecimalSum {
 public:
  // Adds the leading numeric part of `amount` (blanks and a sign allowed before it); an empty or
  // non-numeric text adds 0.
  void add(std::string_view amount);
  // Adds another sum, as adding its amounts one at a time would have: a total built in parts is
  // the same total.
  void add(const DecimalSum& other);
  // Takes another sum away, exactly as adding its amounts with the other sign would.
  void subtract(const DecimalSum& other);
  // Keeps at least `decimals` places in text(), as an amount written with that many would.
  void showAtLeast(int decimals);

  bool isZero() const { return m_units == 0 && !m_tooLarge; }
  // An amount or the sum went beyond what can be held exactly (more than 18 decimals, or about
  // 10^20 with them); text() then says so instead of giving a wrong number.
  bool tooLarge() const { return m_tooLarge; }
  // Plain notation without blanks, with as many decimals as the most precise text added.
  std::string text() const;
  // The total rounded to `decimals` places (half to even, as printf rounds an exact tie).
  std::string fixedText(int decimals) const;
  // The total as a binary number, for a JSON number: only this last step rounds.
  double approximate() const;

  static constexpr std::string_view kTooLargeText = "(too large to add up)";

 private:
  __extension__ typedef __int128 Units;
  Units m_units = 0;
  int m_decimals = 0;
  bool m_tooLarge = false;
};

}  // namespace vellumar::shell
