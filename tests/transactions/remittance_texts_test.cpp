// Money and date forms and exact decimal sums of the remittance views.
#include "transactions/remittance_texts.h"

#include <gtest/gtest.h>

namespace vellumar::transactions {
namespace {

TEST(RemittanceTexts, MoneyTextBringsAnAmountToTwoDecimals) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "100.00"}, {"100.5", "100.50"}, {"100.25", "100.25"}, {"", ".00"},
      {".5", ".5"},      {".", "."},          {"-5", "-5.00"},      {"100.125", "100.125.00"}};
  for (const auto& [amount, money] : cases) EXPECT_EQ(moneyText(amount), money) << amount;
}

TEST(RemittanceTexts, DateTextTurnsOnlyEightCharacters) {
  EXPECT_EQ(dateText("20240105"), "01/05/2024");
  EXPECT_EQ(dateText("240105"), "240105");
  EXPECT_EQ(dateText(""), "");
}

TEST(RemittanceTexts, DecimalSumKeepsTheFinestDecimals) {
  struct Case {
    std::vector<const char*> amounts;
    const char* total;
  };
  const Case cases[] = {{{"100.00", "50.25"}, "150.25"},
                        {{"10.5", "", "2.25"}, "12.75"},
                        {{"1", "2"}, "3"},
                        {{"-1.125", "0.125"}, "-1.000"},
                        {{"0.1", "0.2"}, "0.3"},
                        {{"12abc", "x"}, "12"},
                        {{}, "0"},
                        // An amount past 64 bits of cents is left out rather than wrapped.
                        {{"1.50", "99999999999999999999", "2"}, "3.50"}};
  for (const Case& c : cases) {
    DecimalSum sum;
    for (const char* amount : c.amounts) sum.add(amount);
    EXPECT_EQ(sum.text(), c.total);
  }
}

// A sum built in two parts, split anywhere, comes out as the one built amount by amount; near the
// 64-bit limit the parts refuse to be joined rather than differ.
TEST(RemittanceTexts, DecimalSumsOfTwoPartsJoinExactlyOrNotAtAll) {
  const std::vector<std::vector<const char*>> runs = {
      {"100.00", "50.25", "-3", "0.125", "7.5", ""},
      {"1", "2.5", "-0.75", "12abc", "0.001"},
      {"1.50", "99999999999999999999", "2"},  // an amount left out in one part
      {"4000000000000000000", "4000000000000000000", "-5000000000000000000"},  // near 2^63
  };
  for (const auto& amounts : runs) {
    DecimalSum whole;
    for (const char* amount : amounts) whole.add(amount);
    for (std::size_t split = 0; split <= amounts.size(); ++split) {
      DecimalSum first, later;
      for (std::size_t i = 0; i < amounts.size(); ++i) (i < split ? first : later).add(amounts[i]);
      const std::string before = first.text();
      if (first.addLater(later)) {
        EXPECT_EQ(first.text(), whole.text()) << amounts.front() << " split at " << split;
      } else {
        EXPECT_EQ(first.text(), before) << "a refused join changes nothing";
      }
    }
  }
  DecimalSum small, near;
  small.add("1.25");
  near.add("90000000000000000");  // 9e18 cents once joined
  EXPECT_FALSE(small.addLater(near));
  DecimalSum plain;
  plain.add("1.5");
  EXPECT_TRUE(small.addLater(plain));
  EXPECT_EQ(small.text(), "2.75");
}

TEST(RemittanceTexts, PaddingNeverShortens) {
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcdef", 4), "abcdef");
  EXPECT_EQ(padLeft("ab", 4), "  ab");
  EXPECT_EQ(padLeft("abcdef", 4), "abcdef");
}

}  // namespace
}  // namespace vellumar::transactions
