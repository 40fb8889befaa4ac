// Exact decimal amounts: reading X12 numbers, sums without rounding, and their text.
#include "validation/decimal_amount.h"

#include <gtest/gtest.h>

namespace vellumar::validation {
namespace {

DecimalAmount amount(const char* text) {
  const auto value = DecimalAmount::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(DecimalAmount());
}

TEST(DecimalAmountTest, ReadsWhatX12Writes) {
  EXPECT_EQ(amount("12.50").text(), "12.50");
  EXPECT_EQ(amount("-3").text(), "-3");
  EXPECT_EQ(amount(".5").text(), "0.5");
  EXPECT_EQ(amount("100.").text(), "100");
  for (const char* bad : {"", "-", ".", "1.2.3", "12A", "1,5", "+4", " 5"}) {
    EXPECT_FALSE(DecimalAmount::parse(bad).has_value()) << bad;
  }
  EXPECT_TRUE(DecimalAmount::parse("123456789012345678901234567890").has_value());
  EXPECT_FALSE(DecimalAmount::parse("1234567890123456789012345678901").has_value());
}

TEST(DecimalAmountTest, SumsAreExact) {
  EXPECT_EQ(amount("0.1") + amount("0.2"), amount("0.3"));
  EXPECT_EQ(amount("100") - amount("99.99"), amount("0.01"));
  EXPECT_EQ(amount("150"), amount("150.000"));
  EXPECT_FALSE(amount("150") == amount("150.001"));
  EXPECT_EQ((amount("-12.5") + amount("2.55")).text(), "-9.95");
  DecimalAmount many;
  for (int i = 0; i < 1000; ++i) many += amount("0.01");
  EXPECT_EQ(many, amount("10"));
}

}  // namespace
}  // namespace vellumar::validation
