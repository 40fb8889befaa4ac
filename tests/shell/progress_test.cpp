/*
 * Drives a Progress against a meter that records what it is told, and once without a meter. An
 * ordinary percentage is cut to a whole number, held within 0 to 100, and passed on only if it
 * differs from the last one shown. Opening again forgets that last value. Messages sent while
 * closed, and percentages sent after closing, do not reach the meter.
 */
#include "shell/progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui/scripted_port.h"

namespace vellumar::shell {
namespace {

using ::testing::ElementsAre;

struct PercentCase {
  const char* what;
  std::vector<double> reported;
  std::vector<int> drawn;
};

TEST(Progress, RedrawsOnlyWhenTheWholePercentageChanges) {
  // 10.0, 10.2 and 10.99 all cut to 10 and draw once; 11.0 draws again. The very first 0 is drawn
  // too, so a fresh Progress must not start out as if 0 were already shown.
  const PercentCase cases[] = {
      {"decimals are cut", {37.5}, {37}},
      {"same whole percentage drawn once", {10.0, 10.2, 10.99, 11.0}, {10, 11}},
      {"below zero shows 0", {-5.0, 0.0, 0.4}, {0}},
      {"above a hundred shows 100", {99.9, 100.0, 250.0}, {99, 100}},
      {"infinity shows 100", {std::numeric_limits<double>::infinity()}, {100}},
      {"going back is drawn too", {50.0, 20.0}, {50, 20}},
  };
  for (const auto& c : cases) {
    ui::RecordingMeter meter;
    // A new Progress for each case, so no percentage shown earlier can suppress the first drawing.
    Progress progress(&meter);
    progress.open("Loading File a.x12", "Please Wait..");
    for (double percent : c.reported) progress.setPercent(percent);
    EXPECT_EQ(meter.percents, c.drawn) << c.what;
    EXPECT_EQ(progress.shownPercent(), c.drawn.back()) << c.what;
  }
}

TEST(Progress, OpensShowsMessagesAndCloses) {
  ui::RecordingMeter meter;
  Progress progress(&meter);
  progress.setMessage("before opening");
  progress.open("Loading File a.x12", "Please Stand By..");
  EXPECT_TRUE(meter.isOpen);
  EXPECT_EQ(meter.title, "Loading File a.x12");
  EXPECT_EQ(meter.caption, "Please Stand By..");
  progress.setMessage("Reading");
  progress.close();
  EXPECT_FALSE(meter.isOpen);
  progress.setPercent(5);
  progress.setMessage("after closing");
  EXPECT_THAT(meter.messages, ElementsAre("Reading"));
  EXPECT_TRUE(meter.percents.empty());
}

TEST(Progress, ReopeningDrawsTheFirstPercentageAgain) {
  ui::RecordingMeter meter;
  Progress progress(&meter);
  progress.open("First", "Please Wait..");
  progress.setPercent(100);
  progress.close();
  progress.open("Second", "Please Wait..");
  // The same value as before the close, yet it must be drawn, because the newly opened meter has
  // shown nothing.
  progress.setPercent(100);
  EXPECT_THAT(meter.percents, ElementsAre(100, 100));
  EXPECT_EQ(meter.openCount, 2);
}

TEST(Progress, WithoutAMeterReportsNowhere) {
  Progress progress;
  progress.open("Title", "Caption");
  progress.setPercent(42.9);
  progress.setMessage("text");
  progress.close();
  // Cutting to a whole number works without a meter, and closing keeps the last value readable.
  EXPECT_EQ(progress.shownPercent(), 42);
  EXPECT_FALSE(progress.cancelRequested());
}

TEST(Progress, PassesOnACancelRequest) {
  ui::RecordingMeter meter;
  // With this limit the first percentage passes without a cancel request and the second one raises
  // it.
  meter.cancelAfter = 1;
  Progress progress(&meter);
  progress.open("Title", "Caption");
  progress.setPercent(1);
  EXPECT_FALSE(progress.cancelRequested());
  progress.setPercent(2);
  EXPECT_TRUE(progress.cancelRequested());
}

// An empty piece of work reports 0 / 0 * 100. Disabled: the meter is handed INT_MIN today
// (a NaN converted to int); enable once Progress::setPercent treats NaN as 0.
TEST(Progress, NotANumberShowsZero) {
  ui::RecordingMeter meter;
  Progress progress(&meter);
  progress.open("Title", "Caption");
  progress.setPercent(std::numeric_limits<double>::quiet_NaN());
  EXPECT_THAT(meter.percents, ElementsAre(0));
}

}  // namespace
}  // namespace vellumar::shell
