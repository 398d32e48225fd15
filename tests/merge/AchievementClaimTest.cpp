// Which achievement waits to be claimed: done and not claimed, with a goal; rows and levels past
// the saved lists (a short or tampered save) wait for nothing.
#include <gtest/gtest.h>

#include <vector>

#include "merge/AchievementPool.h"

namespace {

TEST(AchievementClaim, DoneUnclaimedRowsWithAGoalWait) {
  CompoundInterface::AchievementPool pool;
  auto row = [&](int level, int goal) {
    CompoundInterface::AchievementData a;
    a.unlockLevel = level;
    a.getNum = goal;
    pool.achievementDatas.push_back(a);
  };
  row(1, 3);   // 0: done
  row(2, 3);   // 1: short
  row(3, 0);   // 2: no goal
  row(1, 2);   // 3: done, claimed
  row(0, 1);   // 4: no gun level
  row(9, 1);   // 5: a level past the counts
  const std::vector<int> counts = {3, 2, 5};
  const std::vector<int> got = {0, 0, 0, 1, 0, 0};
  const bool waits[] = {true, false, false, false, false, false};
  for (size_t i = 0; i < pool.achievementDatas.size(); ++i) EXPECT_EQ(pool.Claimable(i, counts, got), waits[i]) << i;
  EXPECT_FALSE(pool.Claimable(6, counts, got)) << "past the table";
  EXPECT_FALSE(pool.Claimable(0, counts, {})) << "past the claimed list";
}

}  // namespace
