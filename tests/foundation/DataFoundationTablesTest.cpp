// Every shipped foundation table and the configuration asset, read through the game's readers.
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <map>
#include <memory>
#include <set>

#include "foundation/CardBuffInfo.h"
#include "foundation/Configuration.h"
#include "foundation/DailyAdGift.h"
#include "foundation/FreeGiftInfo.h"
#include "foundation/GunPropertyData.h"
#include "foundation/MaskWord.h"
#include "foundation/PlayerLevelsInfo.h"
#include "foundation/StrLanguage.h"
#include "tests/foundation/DataAssets.h"

using data_test::AssetText;
using data_test::PriceValue;
using data_test::WholeDouble;
using data_test::WholeInt;

namespace {

// Reads one shipped table through the row type's own reader. A failed read is reported with the
// path and the reader's message, but the test goes on with whatever rows were filled, because
// GoogleTest's ASSERT macros can't be used in a function that returns a value. Callers that need a
// certain number of rows must check it themselves.
template <class T>
std::vector<T> Table(std::string_view path) {
  std::vector<T> rows;
  std::string error;
  EXPECT_TRUE(T::ReadTable(AssetText(path), rows, error)) << path << ": " << error;
  return rows;
}

Configuration Config() {
  Configuration c;
  std::string error;
  EXPECT_TRUE(Configuration::FromJson(AssetText("Config/Config"), c, error)) << error;
  return c;
}

// Returns void so that ASSERT macros may be used. A failed ASSERT leaves only this function, so a
// broken first table doesn't keep the caller from checking the second one.
void ExpectGunTable(const std::vector<GunPropertyData>& guns, std::string_view path) {
  SCOPED_TRACE(std::string(path));
  ASSERT_EQ(guns.size(), 40u);
  std::set<char> suffixes;
  // Hold the previous row's values for the growth checks, and mean nothing until the first row is
  // done.
  double lastPrice = 0, lastProfit = 0;
  for (size_t i = 0; i < guns.size(); ++i) {
    const GunPropertyData& g = guns[i];
    SCOPED_TRACE("row " + std::to_string(i));
    // The id counts from 1 and the resource id from 0, so the first row holds "1" and 0. The id is
    // compared as text, the resource id as a number.
    EXPECT_EQ(g.id, std::to_string(i + 1));
    EXPECT_EQ(WholeInt(g.resourceID), static_cast<long long>(i));
    // The parse result is tested before it is dereferenced, so a malformed text fails the check
    // instead of reading an empty optional. The other range checks in this row do the same.
    EXPECT_TRUE(WholeDouble(g.power) && *WholeDouble(g.power) > 0);
    auto speed = WholeInt(g.speed);
    ASSERT_TRUE(speed);
    EXPECT_TRUE(*speed >= 0 && *speed <= 100);
    EXPECT_TRUE(WholeDouble(g.weight));
    EXPECT_TRUE(WholeDouble(g.percent));
    EXPECT_TRUE(g.gunType == "Pistol" || g.gunType == "Shot" || g.gunType == "Sniper" || g.gunType == "Submachine")
        << g.gunType;
    EXPECT_TRUE(WholeDouble(g.revenuecycle) && *WholeDouble(g.revenuecycle) > 0);
    EXPECT_TRUE(WholeInt(g.mergeExp) && *WholeInt(g.mergeExp) > 0);
    EXPECT_TRUE(WholeInt(g.diamondPrice) && *WholeInt(g.diamondPrice) > 0);
    EXPECT_TRUE(WholeInt(g.diamondReward) && *WholeInt(g.diamondReward) > 0);
    auto coefficient = WholeDouble(g.planePriceCoefficient);
    ASSERT_TRUE(coefficient);
    EXPECT_GT(*coefficient, 1.0) << "each purchase must make the next one dearer";
    // The price may carry a scale letter, and PriceValue turns it into a full number, so rows with
    // different suffixes can be compared. The profit has to be a plain number: a suffix there
    // makes WholeDouble return nothing.
    auto price = PriceValue(g.planePrice);
    auto profit = WholeDouble(g.profitPerSecond);
    ASSERT_TRUE(price) << g.planePrice;
    ASSERT_TRUE(profit) << g.profitPerSecond;
    // A price without a suffix puts a 0 into the set, which does no harm because the loop at the
    // end asks only for the eight letters.
    suffixes.insert(data_test::PriceSuffix(g.planePrice));
    if (i > 0) {
      // Roughly doubling per level: a merge of two guns is worth about two guns.
      EXPECT_GE(*profit / lastProfit, 1.9);
      // With the bound above, a profit of 10 must be followed by one from 19 to 35.
      EXPECT_LE(*profit / lastProfit, 3.5);
      // Prices must more than double: after 100, a price of exactly 200 fails.
      EXPECT_GT(*price / lastPrice, 2.0);
    }
    lastPrice = *price;
    lastProfit = *profit;
  }
  // Each scale letter has to occur in at least one price of the table, so losing the rows of one
  // scale shows up here.
  for (char s : std::string("KMBTPEZY")) EXPECT_TRUE(suffixes.count(s)) << "no price uses the suffix " << s;
}

}  // namespace

TEST(DataFoundationTables, GunTableAndItsVariantHaveFortyWellFormedRows) {
  ExpectGunTable(Table<GunPropertyData>("Data/GunsProperty"), "Data/GunsProperty");
  ExpectGunTable(Table<GunPropertyData>("Data/GunsPropertyB"), "Data/GunsPropertyB");
}

TEST(DataFoundationTables, FreeGiftRowsGiveReachableLevelsPerHighestGun) {
  auto rows = Table<FreeGiftInfo>("Data/FreeGiftInfo");
  ASSERT_EQ(rows.size(), 40u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i].level, std::to_string(i + 1));
    auto weight = WholeDouble(rows[i].randomWeight);
    ASSERT_TRUE(weight);
    // A weight of 35 becomes 0.35, so the accepted texts run from 0 to 100.
    EXPECT_TRUE(*weight * 0.01 >= 0 && *weight * 0.01 <= 1) << "the weight is a percent";
    // Both level columns obey the same rule, so the loop goes over pointers to the two fields.
    for (const std::string* level : {&rows[i].randomLevel1, &rows[i].randomLevel2}) {
      auto l = WholeInt(*level);
      ASSERT_TRUE(l);
      // Row index 4 stands for highest gun 5, so its levels may be 1 to 5.
      EXPECT_TRUE(*l >= 1 && *l <= static_cast<long long>(i + 1)) << "a free gun never passes the highest gun";
    }
  }
}

TEST(DataFoundationTables, BuffCardsComeInTwoSeriesWithPricesAndPercents) {
  auto cards = Table<CardBuffInfo>("Data/CardBuffInfo");
  int income = 0, discount = 0;
  for (const auto& c : cards) {
    SCOPED_TRACE(c.id);
    auto series = WholeInt(c.card1);
    ASSERT_TRUE(series);
    EXPECT_TRUE(*series == 1 || *series == 2);
    (*series == 1 ? income : discount)++;
    EXPECT_TRUE(PriceValue(c.price)) << c.price;
    auto d = WholeDouble(c.discount);
    ASSERT_TRUE(d);
    // Series 1 may go to 100 or above, since only its lower bound is checked. Series 2 must lie
    // strictly between 0 and 100.
    EXPECT_TRUE(*d > 0 && (*series == 1 || *d < 100)) << "a discount stays below 100 %";
  }
  // Both counters must have moved, so a table holding cards of a single series fails.
  EXPECT_GT(income, 0);
  EXPECT_GT(discount, 0);
}

TEST(DataFoundationTables, PlayerLevelsCoverThirtyLevelsWithGrowingThresholds) {
  auto rows = Table<PlayerLevelsInfo>("Data/PlayerLevelsInfo");
  ASSERT_EQ(rows.size(), 30u);
  // Starting from 0 also forces the first threshold to be positive.
  long long last = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i].playerLevel, std::to_string(i + 1));
    auto exp = WholeInt(rows[i].levelUpEXP);
    ASSERT_TRUE(exp);
    EXPECT_GT(*exp, last);
    last = *exp;
    // Starts at 4 and gains one per level until it stops at 12: row index 0 gives 4, index 8 gives
    // 12, and so does each later row. The template argument is spelled out because i + 4 and 12
    // have different types.
    EXPECT_EQ(WholeInt(rows[i].maxSpace), std::min<long long>(i + 4, 12));
    EXPECT_TRUE(PriceValue(rows[i].levelUpReward)) << rows[i].levelUpReward;
    // Only a whole number is asked for here, so a reward of 0 diamonds passes.
    EXPECT_TRUE(WholeInt(rows[i].rewardDiamond));
  }
}

TEST(DataFoundationTables, DailyAdGiftsAreNumberedAndOfKnownKinds) {
  auto rows = Table<Class::DailyAdGift>("Data/DailyAdGift");
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    // The index is already an int in this row type, so it is compared directly; the first row must
    // hold 1.
    EXPECT_EQ(rows[i].index, static_cast<int>(i + 1));
    EXPECT_TRUE(rows[i].RewardType == "Gun" || rows[i].RewardType == "Gold" || rows[i].RewardType == "Diamond");
    EXPECT_GT(rows[i].RewardNum, 0);
  }
}

TEST(DataFoundationTables, BannedWordsCompileAndCatchNamesInBothLanguages) {
  auto rows = Table<Class::MaskWord>("Data/MaskWord");
  ASSERT_GE(rows.size(), 20u);
  // RE2 objects can be neither copied nor moved, so the vector holds them through pointers.
  std::vector<std::unique_ptr<RE2>> patterns;
  for (const auto& row : rows) {
    // Quiet keeps RE2 from logging a bad pattern itself; the check below reports it together with
    // the word.
    auto re = std::make_unique<RE2>(row.Word, RE2::Quiet);
    EXPECT_TRUE(re->ok()) << row.Word << ": " << re->error();
    patterns.push_back(std::move(re));
  }
  // A name is banned as soon as one pattern matches anywhere inside it, which is how "傻逼123" is
  // caught despite the digits. Patterns that failed to compile are skipped, as they have been
  // reported already.
  auto banned = [&](const std::string& name) {
    for (const auto& re : patterns)
      if (re->ok() && RE2::PartialMatch(name, *re)) return true;
    return false;
  };
  struct Case {
    const char* name;
    bool banned;
  };
  // The last three names must pass, which guards against a pattern so broad that it rejects
  // ordinary names.
  for (Case c : {Case{"xXFuckXx", true}, Case{"傻逼123", true}, Case{"管理员", true}, Case{"GM7", true},
                 Case{"Zarnok2024", false}, Case{"小明", false}, Case{"Player1", false}})
    EXPECT_EQ(banned(c.name), c.banned) << c.name;
}

TEST(DataFoundationTables, ConfigurationHoldsEveryFieldWithConsistentScenes) {
  Configuration c = Config();
  EXPECT_EQ(c.MaxGunLevel, 40);
  EXPECT_EQ(c.TotalGunCount, 40);
  EXPECT_GT(c.PlayerHp, 0);
  EXPECT_GT(c.PlayerHp_Rally, 0);
  EXPECT_GT(c.DeafultTargetCount, 0);
  EXPECT_FALSE(c.DefaultTargetName.empty());
  // Normal levels use scenes 1..27; the rally and arena scenes follow without overlapping them.
  EXPECT_GT(c.RallyMap, 27);
  // The rally takes RallyMapCount scenes starting at RallyMap. With 28 and 3 that is 28 to 30, so
  // the arena may start at 31 at the earliest; a gap between the two is allowed.
  EXPECT_GE(c.ArenaMap, c.RallyMap + c.RallyMapCount);
  EXPECT_GT(c.RallyMapCount, 0);
  EXPECT_GT(c.ArenaMapCount, 0);
  // The ad scene's number comes directly after the last arena scene: with ArenaMap 31 and
  // ArenaMapCount 2 the name must be "SimpleMain33". Changing either value means changing the name
  // too.
  EXPECT_EQ(c.AdSceneName, "SimpleMain" + std::to_string(c.ArenaMap + c.ArenaMapCount));
  EXPECT_GT(c.MaxRallySpeed, 1.0f);
  EXPECT_GT(c.RallySpeedRiseInterval, 0);
  EXPECT_GT(c.ArenaTime, 0);
  EXPECT_GT(c.FeverTimeLength, 0.0f);
  EXPECT_GT(c.BossHpRate, 0.0f);
  EXPECT_GT(c.MaxVIP, 0);
  EXPECT_GT(c.VIP_Gold, 0.0f);
  EXPECT_GT(c.VIP_Offline, 0);
  EXPECT_GT(c.ArenaBasicScore, 0);
}

// The keys the game's code passes to the localisation lookup.
TEST(DataFoundationTables, LocalisationHoldsEveryKeyOnceInBothLanguages) {
  auto rows = Table<Class::StrLanguage>("Data/StrLanguage");
  // The map points into rows, so rows must stay alive and unchanged in size while the map is used.
  std::map<std::string, const Class::StrLanguage*> byKey;
  for (const auto& row : rows) {
    // emplace returns false in second when the key is already there; the first row then stays in
    // the map.
    EXPECT_TRUE(byKey.emplace(row.key, &row).second) << "duplicate key " << row.key;
    EXPECT_FALSE(row.CH.empty()) << row.key;
    EXPECT_FALSE(row.EN.empty()) << row.key;
  }
  // Reports a missing key and carries on, so one run lists all the gaps. The second argument tells
  // which source asked for the key.
  auto expectKey = [&](const std::string& key, const std::string& from) {
    auto it = byKey.find(key);
    EXPECT_NE(it, byKey.end()) << "missing key \"" << key << "\" (" << from << ")";
  };
  // Keys are matched exactly, including case and line breaks: "Rewards" and "rewards" are two
  // entries, and the key for a cleared level contains a real newline.
  const char* codeKeys[] = {"Prop_Pistol",
                            "Prop_Shot",
                            "Prop_Auto",
                            "Prop_Snipe",
                            "Prop_Diamond",
                            "Not enough coin",
                            "ADGetGold",
                            "Not enough diamond",
                            "ADGetDiamond",
                            "Not enough place",
                            "NoAd",
                            "Not enough power",
                            "NotRallyLevel",
                            "NotArenaLevel",
                            "NotEnoughTicket",
                            "ADGetRallyTicket",
                            "NotArenaTime",
                            "ADGetRArenaTicket",
                            "CheckNetwork",
                            "GunIncrease",
                            "RallyOpen",
                            "ArenaOpen",
                            "BEST",
                            "Tap screen to shoot",
                            "Take care of barriers",
                            "Be careful! shooting obstacle will lose your HP",
                            "Nice Shot!",
                            "Cool!",
                            "Neat!",
                            "Great!",
                            "Wonderful",
                            "Fantastic",
                            "Awesome!",
                            "Amazing!",
                            "Brilliant!",
                            "Unbelievable!",
                            "Gorgeous!",
                            "Marvelous!",
                            "Incredible!",
                            "combo",
                            "Boss",
                            "Rewards",
                            "ArenaCanPass",
                            "LEVEL{0}\nCLEARED",
                            "TRY AGAIN",
                            "gunLvName",
                            "newRecord",
                            "rewards",
                            "CanGet",
                            "VICTORY",
                            "Level reward",
                            "Arena reward",
                            "Gun bonus",
                            "Level bonus",
                            "Diamonds",
                            "Boss hits",
                            "Double zone",
                            "GunLv",
                            "POWER",
                            "Version",
                            "FREEGET",
                            "locked",
                            "PURCHASED",
                            "5 Times The Income",
                            "4 Guns",
                            "IMMEDIATELY",
                            "GET",
                            "RECEIVED",
                            "isLoading",
                            "dayNum",
                            "nextVIP",
                            "WatchMore"};
  for (const char* key : codeKeys) expectKey(key, "code");
  // Names and descriptions in the tables are themselves localisation keys, so a new gun or card
  // also needs its rows in the language table.
  for (const auto& g : Table<GunPropertyData>("Data/GunsProperty")) expectKey(g.name, "gun table");
  for (const auto& g : Table<GunPropertyData>("Data/GunsPropertyB")) expectKey(g.name, "gun table B");
  for (const auto& c : Table<CardBuffInfo>("Data/CardBuffInfo")) {
    expectKey(c.name, "card table");
    expectKey(c.description, "card table");
  }
  // Texts the code formats: their placeholders must be in both languages.
  for (auto [key, holes] : {std::pair{"ADGetGold", 1},
                            {"NotArenaLevel", 1},
                            {"GunIncrease", 1},
                            {"ArenaOpen", 1},
                            {"combo", 1},
                            {"ArenaCanPass", 1},
                            {"LEVEL{0}\nCLEARED", 1},
                            {"gunLvName", 2},
                            {"CanGet", 1},
                            {"GunLv", 1},
                            {"dayNum", 1},
                            {"WatchMore", 1}}) {
    auto it = byKey.find(key);
    // These keys are also in the list above, so a missing one has been reported already. Skipping
    // it avoids dereferencing the end iterator.
    if (it == byKey.end()) continue;
    // The number is how many placeholders the text needs, counted from 0: "gunLvName" with 2 must
    // contain both {0} and {1}.
    for (int h = 0; h < holes; ++h) {
      std::string hole = "{" + std::to_string(h) + "}";
      EXPECT_NE(it->second->CH.find(hole), std::string::npos) << key << " CH lacks " << hole;
      EXPECT_NE(it->second->EN.find(hole), std::string::npos) << key << " EN lacks " << hole;
    }
  }
}
