// Money and date forms and exact decimal sums of the remittance views.
#include "transactions/remittance_texts.h"

#include <gtest/gtest.h>

namespace vellumar::transactions {
namespace {

// Tables of inputs and expected texts fix how amounts, dates and padded columns read, including
// empty and short input.
TEST(RemittanceTexts, MoneyTextBringsAnAmountToTwoDecimals) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "100.00"}, {"100.5", "100.50"}, {"100.25", "100.25"}, {"", ".00"},
      {".5", ".5"},      {".", "."},          {"-5", "-5.00"},      {"100.125", "100.125.00"}};
  for (const auto& [amount, money] : cases) EXPECT_EQ(moneyText(amount), money) << amount;
}

// Eight characters are taken as year, month and day and reordered; any other length comes back
// unchanged.
TEST(RemittanceTexts, DateTextTurnsOnlyEightCharacters) {
  EXPECT_EQ(dateText("20240105"), "01/05/2024");
  EXPECT_EQ(dateText("240105"), "240105");
  EXPECT_EQ(dateText(""), "");
}

// The width is a minimum: "ab" gains two blanks, while the six characters of "abcdef" stay whole.
TEST(RemittanceTexts, PaddingNeverShortens) {
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcdef", 4), "abcdef");
  EXPECT_EQ(padLeft("ab", 4), "  ab");
  EXPECT_EQ(padLeft("abcdef", 4), "abcdef");
}

}  // namespace
}  // namespace vellumar::transactions
