// Decimal numbers as X12 writes them (type R), which balancing reads as amounts.
#include <gtest/gtest.h>

#include "validation/element_check.h"

namespace vellumar::validation {
namespace {

TEST(DecimalNumberTest, ReadsWhatX12Writes) {
  struct Case {
    const char* text;
    int digits;  // -1: not a decimal number
  };
  const Case cases[] = {
      {"12.50", 4}, {"-3", 1},  {".5", 1},  {"100.", 3},   {"123456789012345678901234567890", 30},
      {"", -1},     {"-", -1},  {".", -1},  {"1.2.3", -1}, {"12A", -1},
      {"1,5", -1},  {"+4", -1}, {" 5", -1},
  };
  for (const Case& c : cases) {
    int digits = 0;
    EXPECT_EQ(isDecimalNumber(c.text, digits), c.digits >= 0) << c.text;
    if (c.digits >= 0) {
      EXPECT_EQ(digits, c.digits) << c.text;
    }
  }
}

}  // namespace
}  // namespace vellumar::validation
