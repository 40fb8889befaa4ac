/*
 * Builds the smallest full envelope and expects one row per segment.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

TEST(Smoke, Builds) {
  auto table = vellumar::testing::tableFrom(vellumar::testing::isaHeader() + "GS*HC~ST*837*1~SE*1*1~GE*1*1~IEA*1*1~");
  EXPECT_EQ(table.rowCount(), 6u);
}
