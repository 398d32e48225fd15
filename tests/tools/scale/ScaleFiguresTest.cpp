// The scale runs' verdict: medians of the first and the last iterations, kept in a ring, and
// the within-10 % rule for memory and time.
#include "tools/scale/ScaleFigures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using scaleruns::Median;
using scaleruns::ScaleFigures;

// A finished run whose save read back, its memory flat, with `times` added in order.
ScaleFigures Timed(const std::vector<std::pair<size_t, double>>& times) {
  ScaleFigures run;
  run.finished = run.saveReadable = true;
  run.mbAtTenth = run.mbAtEnd = 50;
  for (const auto& [count, ms] : times)
    for (size_t i = 0; i < count; ++i) run.Add(ms);
  return run;
}

TEST(ScaleFigures, MedianTakesTheMiddle) {
  EXPECT_EQ(Median({}), 0);
  EXPECT_EQ(Median({3, 1, 2}), 2);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({1, 1, 1, 100}), 1) << "one slow frame does not move it";
}

TEST(ScaleFigures, MemoryAndTimeMayRiseATenthAtMost) {
  struct Case {
    double start, end;
    bool flat, flatTime;
  } cases[] = {
      {100, 110, true, true}, {100, 110.5, false, false},  {100, 40, true, true},
      {0, 10, false, false},  {0.002, 0.004, false, true},  // microseconds doubled: the machine's load
      {5, 5.6, false, false}, {1.0, 1.099, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleFigures::Flat(c.start, c.end), c.flat) << c.start << " -> " << c.end;
    EXPECT_EQ(ScaleFigures::FlatTime(c.start, c.end), c.flatTime) << c.start << " -> " << c.end;
  }
}

TEST(ScaleFigures, TheLastThousandAreTheLatestOnes) {
  // Slow in the middle only: the ring has forgotten it by the end.
  const ScaleFigures middle = Timed({{1000, 2}, {3000, 9}, {1000, 2}});
  EXPECT_EQ(middle.count(), 5000u);
  EXPECT_EQ(middle.Window(), 1000u);
  EXPECT_EQ(middle.FirstMedianMs(), 2);
  EXPECT_EQ(middle.LastMedianMs(), 2);
  EXPECT_TRUE(middle.Passed());
  // Slow at the end: caught, though the first frames were the same.
  const ScaleFigures slower = Timed({{1000, 2}, {2500, 2}, {1500, 3}});
  EXPECT_EQ(slower.LastMedianMs(), 3);
  EXPECT_FALSE(slower.Passed());
}

TEST(ScaleFigures, AShortRunComparesItsFirstAndLastQuarters) {
  // 400 days: a hundred at each end, so the two never share a day.
  const ScaleFigures days = Timed({{100, 40}, {200, 60}, {100, 50}});
  EXPECT_EQ(days.Window(), 100u);
  EXPECT_EQ(days.FirstMedianMs(), 40);
  EXPECT_EQ(days.LastMedianMs(), 50);
  EXPECT_FALSE(days.Passed()) << "a quarter slower";
  EXPECT_FALSE(Timed({{3, 1}}).Passed()) << "too few to compare";
}

TEST(ScaleFigures, FallsShortOnAnythingBesidesGrowth) {
  ScaleFigures grown = Timed({{2000, 1}});
  grown.mbAtEnd = 60;
  EXPECT_FALSE(grown.Passed()) << "memory a fifth up";
  ScaleFigures unread = Timed({{2000, 1}});
  unread.saveReadable = false;
  EXPECT_FALSE(unread.Passed());
  ScaleFigures shortRun = Timed({{2000, 1}});
  shortRun.finished = false;
  EXPECT_FALSE(shortRun.Passed());
  ScaleFigures faulted = Timed({{2000, 1}});
  faulted.faults.push_back("the rally stopped at wave 35");
  EXPECT_FALSE(faulted.Passed());
  EXPECT_TRUE(Timed({{2000, 1}}).Passed());
}

}  // namespace
