// The program's one exact sum: every total adds amount texts without binary rounding, joins
// sums built in parts exactly, and says a total it cannot hold instead of wrapping or dropping.
#include "shell/decimal_sum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumar::shell {
namespace {

const std::string kTooLarge(DecimalSum::kTooLargeText);

TEST(DecimalSum, AddsAmountTextsExactly) {
  struct Case {
    std::vector<std::string> amounts;
    std::string total;
  };
  const std::string twenty(20, '9');
  const Case cases[] = {
      // --- ordinary amounts: as many decimals as the most precise
      {{"100.00", "50.25"}, "150.25"},
      {{"10.5", "", "2.25"}, "12.75"},
      {{"1", "2"}, "3"},
      {{"-1.125", "0.125"}, "-1.000"},
      {{"0.1", "0.2"}, "0.3"},
      {{" 12abc", "x"}, "12"},
      {{"+5.00", "-2.50"}, "2.50"},
      {{}, "0"},
      // --- many digits or decimals: what 64 bits of cents or a double lost
      {{"1.50", "99999999999999999999", "2"}, "100000000000000000002.50"},
      {{"9223372036854775807", "1"}, "9223372036854775808"},
      {{"0.123456789012345678", "1"}, "1.123456789012345678"},
      {{"-9143.372036854775808", "9143.372036854775808"}, "0.000000000000000"},
      {{"12.5000000000000000000000"}, "12.500000000000000000"},  // trailing zeros past 18
      // --- beyond what can be held: said, never a wrong number
      {{"1.0000000000000000001"}, kTooLarge},  // 19 decimals
      {{"1", std::string(40, '9')}, kTooLarge},
      {{twenty + ".123456789012345678", twenty + ".123456789012345678"}, kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    DecimalSum sum;
    for (const std::string& amount : c.amounts) sum.add(amount);
    EXPECT_EQ(sum.text(), c.total);
    EXPECT_EQ(sum.tooLarge(), c.total == kTooLarge);
  }
}

// A sum built in two parts, split anywhere, is the sum built amount by amount.
TEST(DecimalSum, PartsJoinIntoTheWholeSum) {
  const std::vector<std::vector<std::string>> runs = {
      {"100.00", "50.25", "-3", "0.125", "7.5", ""},
      {"1", "2.5", "-0.75", "12abc", "0.001"},
      {"1.50", "99999999999999999999", "2"},
      {"4000000000000000000", "4000000000000000000", "-5000000000000000000"},
      {"1", std::string(40, '9'), "2"},
  };
  for (const auto& amounts : runs) {
    DecimalSum whole;
    for (const std::string& amount : amounts) whole.add(amount);
    for (std::size_t split = 0; split <= amounts.size(); ++split) {
      DecimalSum first, later;
      for (std::size_t i = 0; i < amounts.size(); ++i) (i < split ? first : later).add(amounts[i]);
      first.add(later);
      EXPECT_EQ(first.text(), whole.text()) << amounts.front() << " split at " << split;
    }
  }
}

DecimalSum sumOf(std::initializer_list<const char*> amounts) {
  DecimalSum sum;
  for (const char* amount : amounts) sum.add(amount);
  return sum;
}

bool same(DecimalSum a, const DecimalSum& b) {
  a.subtract(b);
  return !a.tooLarge() && a.isZero();
}

// Differences are exact too, whatever decimals each side shows; one with a sum too large to hold
// is too large itself.
TEST(DecimalSum, SubtractsExactly) {
  EXPECT_TRUE(same(sumOf({"0.1", "0.2"}), sumOf({"0.3"})));
  DecimalSum change = sumOf({"100"});
  change.subtract(sumOf({"99.99"}));
  EXPECT_EQ(change.text(), "0.01");
  EXPECT_TRUE(same(sumOf({"150"}), sumOf({"150.000"})));
  EXPECT_FALSE(same(sumOf({"150"}), sumOf({"150.001"})));
  DecimalSum mixed = sumOf({"-12.5"});
  mixed.subtract(sumOf({"-2.55"}));
  EXPECT_EQ(mixed.text(), "-9.95");
  DecimalSum cents;
  for (int i = 0; i < 1000; ++i) cents.add("0.01");
  EXPECT_TRUE(same(cents, sumOf({"10"})));
  const DecimalSum tooLarge = sumOf({"1", std::string(40, '9').c_str()});
  DecimalSum fromTooLarge = sumOf({"1"});
  fromTooLarge.subtract(tooLarge);
  EXPECT_TRUE(fromTooLarge.tooLarge());
  DecimalSum wide = sumOf({std::string(29, '9').c_str()});
  wide.subtract(sumOf({"0.0000000001"}));
  EXPECT_TRUE(wide.tooLarge());
}

// Shown with a fixed number of decimals, as a listing's "%.2f" showed a binary total.
TEST(DecimalSum, FixedTextRoundsAsPrintfRoundsAnExactValue) {
  struct Case {
    std::string amount;
    std::string shown;
  };
  const Case cases[] = {
      {"80.5", "80.50"},    {"0", "0.00"},
      {"1.005", "1.00"},    {"1.015", "1.02"},
      {"1.0151", "1.02"},   {"-2.345", "-2.34"},
      {"-2.3451", "-2.35"}, {"12", "12.00"},
      {"0.125", "0.12"},    {"99999999999999999999.999", "100000000000000000000.00"}};
  for (const Case& c : cases) {
    DecimalSum sum;
    sum.add(c.amount);
    EXPECT_EQ(sum.fixedText(2), c.shown) << c.amount;
  }
}

}  // namespace
}  // namespace vellumar::shell
