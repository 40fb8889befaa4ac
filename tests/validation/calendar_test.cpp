// Dates and times against the real calendar and clock.
#include "validation/calendar.h"

#include <gtest/gtest.h>

namespace vellumar::validation {
namespace {

struct DateCase {
  const char* text;
  bool valid;
};

const DateCase kDates[] = {
    {"20240229", true},  {"20230229", false}, {"19000229", false}, {"20000229", true},
    {"20241231", true},  {"20241232", false}, {"20241301", false}, {"20240001", false},
    {"20240100", false}, {"2024013", false},  {"2024O101", false}, {"240229", true},
    {"230229", false},   {"241231", true},    {"", false},
};

TEST(CalendarTest, Dates) {
  for (const DateCase& c : kDates) EXPECT_EQ(isAnyCalendarDate(c.text), c.valid) << c.text;
}

const DateCase kTimes[] = {
    {"0000", true},   {"2359", true},    {"2400", false},      {"1260", false},
    {"123059", true}, {"123060", false}, {"1230591", true},    {"12305912", true},
    {"12305", false}, {"123", false},    {"123059123", false}, {"12:3", false},
};

TEST(CalendarTest, Times) {
  for (const DateCase& c : kTimes) EXPECT_EQ(isClockTime(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace vellumar::validation
