#pragma once

#include <vector>

#include "foundation/CardBuffInfo.h"
#include "foundation/FreeGiftInfo.h"
#include "foundation/PlayerLevelsInfo.h"
#include "merge/AchievementPool.h"
#include "merge/AirDropPool.h"
#include "merge/DailyMissionPool.h"
#include "merge/FreeLevelUpPool.h"
#include "merge/LuckyWheelPool.h"
#include "merge/OfflineIncomePool.h"
#include "merge/QuickBuyPool.h"
#include "merge/SignInPool.h"
#include "merge/TimeItemPool.h"

namespace CompoundInterface {

// The merge half's tuning, as the economy controller loads it when it first becomes active:
// the nine data assets and the three JSON tables, with the rows their readers take.
struct MergeTables {
  SignInPool signInPool;
  AirDropPool airDropPool;
  QuickBuyPool quickBuyPool;
  TimeItemPool timeItemPool;
  LuckyWheelPool luckyWheelPool;
  AchievementPool achievementPool;
  FreeLevelUpPool freeLevelUpPool;
  DailyMissionPool dailyMissionPool;
  OfflineIncomePool offlineIncomePool;
  std::vector<FreeGiftInfo> freeGiftInfo;
  std::vector<CardBuffInfo> totleCard;
  std::vector<CardBuffInfo> card1List;  // income cards, in file order
  std::vector<CardBuffInfo> card2List;  // discount cards, in file order
  std::vector<PlayerLevelsInfo> playerLevelsInfo;

  // Loads every table from the shipped files. A table that is absent or unreadable stays empty
  // and its error is logged; returns how many failed.
  int Load();

  // The rows whose `card1` reads 1 (income cards) and 2 (discount cards), each in file order.
  static void SplitCards(const std::vector<CardBuffInfo>& all, std::vector<CardBuffInfo>& card1,
                         std::vector<CardBuffInfo>& card2);
  // Card level n of a series is row n - 1, capped at the last row; null below level 1 or for an
  // empty list.
  static const CardBuffInfo* CardForLevel(const std::vector<CardBuffInfo>& list, int level);
  // The row whose `playerLevel` text is the level's decimal text; null when none is.
  const PlayerLevelsInfo* PlayerLevelRow(int playerLevel) const;
  // The free-gift row of the highest gun level (row level - 1); null outside the table.
  const FreeGiftInfo* FreeGiftRow(int maxGunLevel) const;
};

}  // namespace CompoundInterface
