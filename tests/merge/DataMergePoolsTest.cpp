// The shipped merge data assets, read through their readers and checked against the rules that use them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>

#include "foundation/Configuration.h"
#include "foundation/GunPropertyData.h"
#include "foundation/StrLanguage.h"
#include "merge/AchievementPool.h"
#include "merge/AirDropPool.h"
#include "merge/DailyMissionPool.h"
#include "merge/FreeLevelUpPool.h"
#include "merge/LuckyWheelPool.h"
#include "merge/OfflineIncomePool.h"
#include "merge/QuickBuyPool.h"
#include "merge/SignInPool.h"
#include "merge/TimeItemPool.h"
#include "tests/foundation/DataAssets.h"

using namespace CompoundInterface;
using data_test::AssetText;

namespace {

// Works for a pool type that has a kAsset path and a static Read filling the pool and an error
// text. A failed read is recorded but does not stop the test, since gtest's ASSERT macros need a
// void function. Callers therefore assert the row count before they index into the result.
template <class Pool>
Pool Read() {
  Pool pool;
  std::string error;
  EXPECT_TRUE(Pool::Read(AssetText(Pool::kAsset), pool, error)) << error;
  return pool;
}

// A key counts only when both its CH and EN texts are filled, so a half-translated key fails the
// lookups below just as a missing one does.
std::set<std::string> Keys() {
  std::vector<Class::StrLanguage> rows;
  std::string error;
  EXPECT_TRUE(Class::StrLanguage::ReadTable(AssetText("Data/StrLanguage"), rows, error)) << error;
  std::set<std::string> keys;
  for (const auto& r : rows)
    if (!r.CH.empty() && !r.EN.empty()) keys.insert(r.key);
  return keys;
}

// A percent column is stored divided by 100: a fraction that is a whole percent.
void ExpectPercent(float value, const std::string& what) {
  // For example 0.35 passes, 35 fails the range because it was not divided, and 0.355 fails the
  // next check because 35.5 is no whole percent. The small tolerance there absorbs float rounding.
  EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << what << " = " << value;
  EXPECT_NEAR(value * 100.0f, std::round(value * 100.0f), 1e-3) << what;
}

}  // namespace

TEST(DataMergePools, SignInPaysSevenDays) {
  auto pool = Read<SignInPool>();
  ASSERT_EQ(pool.signInDatas.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    // Rows must stand in day order, with day 1 at index 0.
    EXPECT_EQ(pool.signInDatas[i].checkdays, static_cast<int>(i + 1));
    EXPECT_GT(pool.signInDatas[i].rewarddiamond, 0);
  }
}

// Both tables have one row for each highest gun level from 1 to 40, found at index level - 1. The
// levels inside a row count from 1 and, apart from the diamond offer, may not exceed the row's own
// level.
TEST(DataMergePools, RowsPerHighestGunLevelStayBelowIt) {
  auto air = Read<AirDropPool>();
  auto quick = Read<QuickBuyPool>();
  ASSERT_EQ(air.airDropDatas.size(), 40u);
  ASSERT_EQ(quick.quickBuyPools.size(), 40u);
  for (int m = 1; m <= 40; ++m) {
    SCOPED_TRACE("highest gun level " + std::to_string(m));
    const AirDropData& a = air.airDropDatas[m - 1];
    EXPECT_EQ(a.level, m);
    ExpectPercent(a.randomWeight, "randomWeight");
    EXPECT_TRUE(a.randomLevel1 >= 1 && a.randomLevel1 <= m);
    EXPECT_TRUE(a.randomLevel2 >= 1 && a.randomLevel2 <= m);
    const QuickBuyData& q = quick.quickBuyPools[m - 1];
    EXPECT_EQ(q.level, m);
    // Asserted rather than expected, as is the diamond list below, whose first element is read
    // without a further check.
    ASSERT_FALSE(q.coinsBuy.empty());
    EXPECT_LE(q.coinsBuy.size(), 5u) << "the buy button weighs at most five candidates";
    ASSERT_FALSE(q.diamondBuy.empty());
    for (size_t i = 0; i < q.coinsBuy.size(); ++i) {
      EXPECT_TRUE(q.coinsBuy[i] >= 1 && q.coinsBuy[i] <= m);
      if (i > 0) {
        // The order is strict: 5/4/3 passes, while 5/5/3 fails. Together with the five-entry limit
        // this gives the buy button the list its weights expect, heaviest weight on the highest
        // gun.
        EXPECT_LT(q.coinsBuy[i], q.coinsBuy[i - 1]) << "candidates run from the highest down";
      }
    }
    // The bound is the top level 40 and not m, so a diamond offer may lie above the player's
    // highest gun. Only the first entry is checked.
    EXPECT_LE(q.diamondBuy[0], 40);
    EXPECT_TRUE(q.AdGift >= 1 && q.AdGift <= m);
  }
}

TEST(DataMergePools, QuickBuyCellsFollowTheSlashRule) {
  // The shipped cells are designer texts such as "5/4/3"; the reader splits them strictly.
  std::string text = AssetText(QuickBuyPool::kAsset);
  EXPECT_NE(text.find("\"coinsBuy\": \""), std::string::npos);
  QuickBuyPool pool;
  std::string error;
  std::string bad = text;
  // The searched text is 13 characters long, so the offset lands on the first character of row 0's
  // cell; a cell "5/4/3" would become "x/4/3". One bad piece must fail the whole read.
  bad.replace(bad.find("\"coinsBuy\": \"") + 13, 1, "x");
  EXPECT_FALSE(QuickBuyPool::Read(bad, pool, error));
  // The error must name the asset, the row counted from 0, and the field, so that a designer can
  // find the cell.
  EXPECT_NE(error.find("ComResources/Data/QuickBuyPool row 0: field \"coinsBuy\""), std::string::npos) << error;
}

TEST(DataMergePools, FreeLevelUpHasARowPerDistanceBelowTheBuyLevel) {
  auto pool = Read<FreeLevelUpPool>();
  ASSERT_EQ(pool.freeLevelUpDatas.size(), 4u);
  for (size_t d = 0; d < 4; ++d) {
    // Row d serves distance d + 1, so the four rows cover distances 1 to 4 in order.
    EXPECT_EQ(pool.freeLevelUpDatas[d].minuslevel, static_cast<int>(d + 1));
    ExpectPercent(pool.freeLevelUpDatas[d].levelupchance, "levelupchance");
    EXPECT_GT(pool.freeLevelUpDatas[d].pluslevel, 0);
  }
}

TEST(DataMergePools, TimeItemsWheelAchievementsAndMissionsUseKnownKeys) {
  std::set<std::string> keys = Keys();
  auto time = Read<TimeItemPool>();
  ASSERT_EQ(time.timeItemDatas.size(), 3u);
  for (const auto& t : time.timeItemDatas) {
    std::string upper = t.item;
    // Item names are matched to the language keys in upper case. The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(keys.count(upper)) << "time item key " << upper;
    EXPECT_GT(t.diamond, 0);
  }
  auto wheel = Read<LuckyWheelPool>();
  // The table may hold more rows, but only the first six are checked and counted towards the sum
  // of 100.
  ASSERT_GE(wheel.luckyWheelDatas.size(), 6u);
  int sum = 0;
  for (size_t i = 0; i < 6; ++i) {
    const auto& w = wheel.luckyWheelDatas[i];
    EXPECT_GT(w.probability, 0);
    sum += w.probability;
    EXPECT_TRUE(keys.count(w.prize)) << w.prize;
    EXPECT_TRUE(keys.count(w.reward)) << w.reward;
  }
  EXPECT_EQ(sum, 100) << "the wheel's weights are percents of one spin";
  auto achievements = Read<AchievementPool>();
  // A lower bound, so achievements can be added without touching this test, while removing rows
  // below 46 fails it.
  ASSERT_GE(achievements.achievementDatas.size(), 46u);
  for (const auto& a : achievements.achievementDatas) {
    SCOPED_TRACE(a.id);
    EXPECT_TRUE(a.unlockLevel >= 1 && a.unlockLevel <= 40);
    EXPECT_GT(a.getNum, 0);
    EXPECT_GT(a.diamond, 0);
    EXPECT_TRUE(a.starNum >= 0 && a.starNum <= 3);
    EXPECT_TRUE(keys.count(a.name)) << a.name;
    EXPECT_TRUE(keys.count(a.efforDesc)) << a.efforDesc;
  }
  auto missions = Read<DailyMissionPool>();
  ASSERT_FALSE(missions.dailyMissionDatas.empty());
  for (const auto& m : missions.dailyMissionDatas) EXPECT_TRUE(keys.count(m.taskDesc)) << m.taskDesc;
}

// The bands must form one unbroken chain from 180 seconds to beyond the longest absence that can
// be paid, with shares that never rise along the way.
TEST(DataMergePools, OfflineBandsCoverThreeMinutesUpToTheHighestVipCap) {
  Configuration config;
  std::string error;
  ASSERT_TRUE(Configuration::FromJson(AssetText("Config/Config"), config, error)) << error;
  auto pool = Read<OfflineIncomePool>();
  const auto& bands = pool.offlineIncomeDatas;
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands.front().minTime, 180.0f);
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_LT(bands[i].minTime, bands[i].maxTime);
    EXPECT_TRUE(bands[i].multiple > 0 && bands[i].multiple <= 100);
    if (i > 0) {
      // Exact float equality is fine here: both ends are read from the data, and the same number
      // gives the same float.
      EXPECT_EQ(bands[i].minTime, bands[i - 1].maxTime) << "bands leave no gap";
      EXPECT_LE(bands[i].multiple, bands[i - 1].multiple) << "a longer absence never pays a higher share";
    }
  }
  // The product of the two VIP settings is multiplied by 60 to match the seconds of the bands.
  // Raising either setting in the config can therefore break this test until the last band is
  // extended.
  const float cap = static_cast<float>(config.VIP_Offline * config.MaxVIP * 60 + 9000);
  // Strictly greater, so a last band that ends exactly at the cap fails.
  EXPECT_GT(bands.back().maxTime, cap) << "t = cap must fall inside a band";
}

TEST(DataMergePools, ReaderRejectsAWrongKindAndNamesTheRow) {
  OfflineIncomePool pool;
  std::string error;
  // The row is complete apart from minTime, which holds text where a number belongs, so the error
  // can only come from that field.
  EXPECT_FALSE(OfflineIncomePool::Read(R"({"offlineIncomeDatas":[{"id":1,"minTime":"a","maxTime":2,"multiple":3}]})",
                                       pool, error));
  EXPECT_EQ(error, "ComResources/Data/OfflineIncomePool row 0: field \"minTime\" must be a number, found \"a\"");
  // A missing list is an error, not an empty pool, and its message has no row part. The error
  // string is reused from the first read, so the exact match also shows that the old text is
  // replaced, not appended to.
  EXPECT_FALSE(OfflineIncomePool::Read(R"({"rows":[]})", pool, error));
  EXPECT_EQ(error, "ComResources/Data/OfflineIncomePool: field \"offlineIncomeDatas\" is missing");
}
