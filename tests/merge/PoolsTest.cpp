// The merge data tables: every table loads from the shipped files, each reader finds its row,
// and the workbook import follows the column rules (lenient numbers, percents, "/" arrays).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "merge/AirDropContentPool.h"
#include "merge/BowsPool.h"
#include "merge/BuffCardPool.h"
#include "merge/DataSheet.h"
#include "merge/FreeGiftPool.h"
#include "merge/MergeTables.h"
#include "merge/PlayerLevelData.h"
#include "merge/SpeedTimePool.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/DataAssets.h"

using namespace CompoundInterface;
using data_test::AssetText;

namespace {

// The length of the list a data asset or JSON table file holds, counted without our readers.
size_t RowsInFile(std::string_view path, const char* list = nullptr) {
  // With a list name the rows sit under that key; with null the top level of the file is the list.
  // at() throws on an absent key, so a renamed list fails loudly instead of counting 0.
  nlohmann::json j = nlohmann::json::parse(AssetText(path));
  return list ? j.at(list).size() : j.size();
}

// The runtime and the log capture live only for the load; the tables are returned by value and
// read after both are gone. The checks are EXPECT because gtest's ASSERT macros cannot be used in
// a function that returns a value.
MergeTables Loaded() {
  engine::Runtime rt;
  engine::LogCapture log;
  MergeTables tables;
  EXPECT_EQ(tables.Load(), 0);
  EXPECT_EQ(log.CountErrors(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());
  return tables;
}

}  // namespace

TEST(PoolsShipped, EveryTableLoadsWholeFromTheShippedFiles) {
  const MergeTables t = Loaded();
  struct Case {
    const char* path;
    const char* list;
    size_t loaded;
  };
  // Each row pairs the count our loader produced with the file and key it came from, so a new
  // table needs one more line here.
  const Case cases[] = {
      {"ComResources/Data/SignInPool", "signInDatas", t.signInPool.signInDatas.size()},
      {"ComResources/Data/AirDropPool", "airDropDatas", t.airDropPool.airDropDatas.size()},
      {"ComResources/Data/QuickBuyPool", "quickBuyPools", t.quickBuyPool.quickBuyPools.size()},
      {"ComResources/Data/TimeItemPool", "timeItemDatas", t.timeItemPool.timeItemDatas.size()},
      {"ComResources/Data/LuckyWheelPool", "luckyWheelDatas", t.luckyWheelPool.luckyWheelDatas.size()},
      {"ComResources/Data/AchievementPool", "achievementDatas", t.achievementPool.achievementDatas.size()},
      {"ComResources/Data/FreeLevelUpPool", "freeLevelUpDatas", t.freeLevelUpPool.freeLevelUpDatas.size()},
      {"ComResources/Data/DailyMissionPool", "dailyMissionDatas", t.dailyMissionPool.dailyMissionDatas.size()},
      {"ComResources/Data/OfflineIncomePool", "offlineIncomeDatas", t.offlineIncomePool.offlineIncomeDatas.size()},
      {"Data/FreeGiftInfo", nullptr, t.freeGiftInfo.size()},
      {"Data/CardBuffInfo", nullptr, t.totleCard.size()},
      {"Data/PlayerLevelsInfo", nullptr, t.playerLevelsInfo.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_GT(c.loaded, 0u);
    EXPECT_EQ(c.loaded, RowsInFile(c.path, c.list)) << "every row of the file, none dropped";
  }
  // The row counts the readers rely on.
  EXPECT_EQ(t.signInPool.signInDatas.size(), 7u) << "sign-in counts 0..6";
  // The air drop, quick buy and free gift tables are looked up by the same gun level, 1 to 40, so
  // their row counts have to agree.
  EXPECT_EQ(t.airDropPool.airDropDatas.size(), 40u) << "one row per highest gun level";
  EXPECT_EQ(t.quickBuyPool.quickBuyPools.size(), 40u);
  EXPECT_EQ(t.freeGiftInfo.size(), 40u);
  EXPECT_EQ(t.freeLevelUpPool.freeLevelUpDatas.size(), 4u) << "rows 0..3";
  EXPECT_GE(t.timeItemPool.timeItemDatas.size(), 3u) << "the time-prop panel reads rows 0..2";
  EXPECT_EQ(t.card1List.size() + t.card2List.size(), t.totleCard.size()) << "every card is one of the two kinds";
}

// Replays the split with one cursor for each list. Kinds 1, 2, 1 must match card1List[0],
// card2List[0] and card1List[1], so a card in the wrong list or out of order shows up as a
// different id.
TEST(PoolsShipped, CardsSplitByKindInFileOrder) {
  const MergeTables t = Loaded();
  ASSERT_FALSE(t.card1List.empty());
  ASSERT_FALSE(t.card2List.empty());
  size_t i1 = 0, i2 = 0;
  for (const CardBuffInfo& card : t.totleCard) {
    // The kind is text in this table: "1" selects the first list and anything else the second.
    const std::vector<CardBuffInfo>& list = card.card1 == "1" ? t.card1List : t.card2List;
    // A reference, so the increment below moves the cursor of the chosen list only.
    size_t& i = card.card1 == "1" ? i1 : i2;
    // Stops before reading past a list that is too short. Surplus entries are caught by the sum of
    // both sizes in the test above.
    ASSERT_LT(i, list.size());
    EXPECT_EQ(list[i++].id, card.id);
  }
  // Card level n is row n - 1, capped at the last row.
  EXPECT_EQ(MergeTables::CardForLevel(t.card1List, 1)->id, t.card1List.front().id);
  EXPECT_EQ(MergeTables::CardForLevel(t.card2List, 2)->id, t.card2List[1].id);
  // A level far beyond the table gives the last card, so a maxed card keeps its effect.
  EXPECT_EQ(MergeTables::CardForLevel(t.card1List, 1000)->id, t.card1List.back().id);
  // Level 0 would be row -1; it means no card and gives null, as does an empty list at any level
  // the caller passes.
  EXPECT_EQ(MergeTables::CardForLevel(t.card1List, 0), nullptr);
  EXPECT_EQ(MergeTables::CardForLevel({}, 1), nullptr);
}

TEST(PoolsShipped, EachReaderFindsItsRow) {
  const MergeTables t = Loaded();
  for (int m = 1; m <= 40; ++m) {
    SCOPED_TRACE("highest gun level " + std::to_string(m));
    // The null checks are ASSERT because the next line dereferences the row.
    ASSERT_NE(t.airDropPool.ForMaxGunLevel(m), nullptr);
    EXPECT_EQ(t.airDropPool.ForMaxGunLevel(m)->level, m);
    ASSERT_NE(t.quickBuyPool.ForMaxGunLevel(m), nullptr);
    EXPECT_EQ(t.quickBuyPool.ForMaxGunLevel(m)->level, m);
    ASSERT_NE(t.FreeGiftRow(m), nullptr);
    // The free gift table keeps its level as text, unlike the two pools above, hence the
    // conversion.
    EXPECT_EQ(t.FreeGiftRow(m)->level, std::to_string(m));
  }
  // The values just outside 1..40 and a negative one. Callers get null here, not the nearest row
  // as with cards.
  for (int bad : {0, -1, 41}) {
    EXPECT_EQ(t.airDropPool.ForMaxGunLevel(bad), nullptr);
    EXPECT_EQ(t.quickBuyPool.ForMaxGunLevel(bad), nullptr);
    EXPECT_EQ(t.FreeGiftRow(bad), nullptr);
  }
  // The argument counts sign-ins already made, from 0, while checkdays counts from 1: after 0
  // sign-ins the row is day 1, after 6 it is day 7, and 7 has no row.
  for (int times = 0; times < 7; ++times) EXPECT_EQ(t.signInPool.ForSignInTimes(times)->checkdays, times + 1);
  EXPECT_EQ(t.signInPool.ForSignInTimes(7), nullptr);
  // Comparing addresses proves that the reader returns the row inside the table and not a copy.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(t.timeItemPool.At(row), &t.timeItemPool.timeItemDatas[row]);
  // The level is stored as text and looked up as a number. The check one past the row count below
  // relies on levels running from 1 without gaps.
  for (const PlayerLevelsInfo& row : t.playerLevelsInfo) EXPECT_EQ(t.PlayerLevelRow(std::stoi(row.playerLevel)), &row);
  EXPECT_EQ(t.PlayerLevelRow(0), nullptr);
  EXPECT_EQ(t.PlayerLevelRow(static_cast<int>(t.playerLevelsInfo.size()) + 1), nullptr);
  // Also guards against duplicate ids: a lookup gives one row, so the address of the second row
  // with that id could not match.
  for (const AchievementData& a : t.achievementPool.achievementDatas) EXPECT_EQ(t.achievementPool.ById(a.id), &a);
}

// Gun ids start at 0 and the levels in coinsBuy at 1, so the row is highest level - id - 1. With 9
// as the highest, id 7 gives 9 - 7 - 1 = 1 and id 5 gives 3, the last row.
TEST(PoolsShipped, FreeLevelUpRowIsTheDistanceBelowTheHighestSoldForCoins) {
  const MergeTables t = Loaded();
  const FreeLevelUpPool& pool = t.freeLevelUpPool;
  QuickBuyData row;
  // Only coinsBuy matters for this lookup; the other fields keep their defaults.
  row.coinsBuy = {9, 8, 7, 6, 5};
  struct Case {
    int boughtId;  // 0-based gun id
    const FreeLevelUpData* expected;
  };
  const Case cases[] = {
      {8, &pool.freeLevelUpDatas[0]},  // the highest sold (level 9): row 9 - 8 - 1 = 0
      {7, &pool.freeLevelUpDatas[1]},
      {5, &pool.freeLevelUpDatas[3]},
      {4, nullptr},  // five levels below: past the table
      {9, nullptr},  // above the highest sold
  };
  for (const Case& c : cases) EXPECT_EQ(pool.ForBoughtGun(row, c.boughtId), c.expected) << c.boughtId;
  // With no candidates there is no highest level to measure from, so the result is null even for
  // id 0.
  EXPECT_EQ(pool.ForBoughtGun(QuickBuyData{}, 0), nullptr) << "a row without coin candidates";
}

TEST(PoolsShipped, OfflineBandsCoverTheirTimes) {
  const MergeTables t = Loaded();
  const OfflineIncomePool& pool = t.offlineIncomePool;
  const auto& bands = pool.offlineIncomeDatas;
  for (const OfflineIncomeData& band : bands) {
    // The lower edge belongs to the band and the upper edge does not: where one band ends at 1800
    // and the next starts there, 1800 is already the next band's. Hence the probe half a second
    // below maxTime.
    EXPECT_EQ(pool.BandFor(band.minTime), &band);
    EXPECT_EQ(pool.BandFor(band.maxTime - 0.5), &band);
  }
  EXPECT_EQ(pool.BandFor(bands.front().minTime - 1), nullptr) << "too short an absence pays nothing";
  EXPECT_EQ(pool.BandFor(bands.back().maxTime), &bands.back()) << "past the last band: the last band";
  EXPECT_EQ(pool.BandFor(1e9), &bands.back());
  OfflineIncomePool gap;
  // The fields are id, lower time, upper time and percentage, so 250 lies between the first band's
  // end at 200 and the second's start at 300.
  gap.offlineIncomeDatas = {{1, 100, 200, 90}, {2, 300, 400, 50}};
  EXPECT_EQ(gap.BandFor(250), &gap.offlineIncomeDatas[0]) << "a gap pays at the band below it";
}

TEST(PoolsImport, ColumnsParseByTheirType) {
  struct Case {
    const char* cell;
    int asInt;
    float asFloat;
  };
  // The whole cell must be a number of the column's type. "2.5" read as an int is 0 and not 2,
  // "12abc" is 0 and not 12, and "99999999999" does not fit an int but is fine as a float. Blanks
  // around the number and a plus sign are accepted.
  const Case cases[] = {
      {"12", 12, 12.0f}, {" 12 ", 12, 12.0f}, {"+7", 7, 7.0f},    {"-3", -3, -3.0f}, {"2.5", 0, 2.5f},
      {"abc", 0, 0.0f},  {"", 0, 0.0f},       {"12abc", 0, 0.0f}, {"nan", 0, 0.0f},  {"99999999999", 0, 1e11f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cell \"") + c.cell + "\"");
    EXPECT_EQ(DataSheet::LenientInt(c.cell), c.asInt);
    EXPECT_FLOAT_EQ(DataSheet::LenientFloat(c.cell), c.asFloat);
  }
  // A percent column: "35" gives 0.35 (times 0.01 in single precision).
  AirDropPool air;
  std::string error;
  // A sheet maps a row number to its cells, and the cells map a column name to text.
  const DataSheet::Sheet sheet = {
      {0, {{"gun_level", "3"}, {"random_level_01", "2"}, {"random_weight_01", "35"}, {"random_level_02", "x"}}}};
  ASSERT_TRUE(AirDropPool::FromSheet(sheet, air, error));
  ASSERT_EQ(air.airDropDatas.size(), 1u);
  EXPECT_EQ(air.airDropDatas[0].level, 3);
  EXPECT_EQ(air.airDropDatas[0].randomLevel1, 2);
  // Exact equality works because the expectation does the same single-precision multiplication; 35
  // / 100 could differ in the last bit.
  EXPECT_EQ(air.airDropDatas[0].randomWeight, 35.0f * 0.01f);
  EXPECT_EQ(air.airDropDatas[0].randomLevel2, 0) << "an unreadable int is 0";
  FreeLevelUpPool free;
  ASSERT_TRUE(FreeLevelUpPool::FromSheet(
      {{0, {{"minus_level", "1"}, {"freelevelup_chance", "40"}, {"plus_level", "2"}}}}, free, error));
  EXPECT_FLOAT_EQ(free.freeLevelUpDatas[0].levelupchance, 0.4f);
}

// Array cells do not share the lenient rule above: a part that is not a plain number fails the
// whole import instead of becoming 0.
TEST(PoolsImport, QuickBuyArraysSplitOnSlashAndParseStrictly) {
  struct Case {
    const char* cell;
    std::vector<int> values;
  };
  // The order of the cell is kept, as "40/39" shows; a cell without a slash gives a list of one.
  for (const Case& c : {Case{"7", {7}}, Case{"5/6/7", {5, 6, 7}}, Case{"40/39", {40, 39}}}) {
    SCOPED_TRACE(c.cell);
    QuickBuyPool pool;
    std::string error;
    ASSERT_TRUE(QuickBuyPool::FromSheet(
        {{0, {{"gun_level", "1"}, {"diamond_buy", c.cell}, {"coin_buy", c.cell}, {"AD_gift", "1"}}}}, pool, error))
        << error;
    EXPECT_EQ(pool.quickBuyPools[0].coinsBuy, c.values);
    EXPECT_EQ(pool.quickBuyPools[0].diamondBuy, c.values);
  }
  // A letter, an empty part in the middle, an empty cell, an empty part at the end and a leading
  // blank. LenientInt accepts the blank, this parser does not.
  for (const char* bad : {"5/x", "5//6", "", "5/", " 5"}) {
    SCOPED_TRACE(std::string("cell \"") + bad + "\"");
    QuickBuyPool pool;
    // Three placeholder rows make a touched pool visible: a cleared one would have 0 rows and a
    // half-filled one 1 or 2.
    pool.quickBuyPools.resize(3);
    std::string error;
    // Row 0 is valid and row 1 is not, so this also shows that the good row before the bad one is
    // not stored.
    EXPECT_FALSE(
        QuickBuyPool::FromSheet({{0, {{"gun_level", "1"}, {"diamond_buy", "1"}, {"coin_buy", "1"}, {"AD_gift", "1"}}},
                                 {1, {{"gun_level", "2"}, {"diamond_buy", "1"}, {"coin_buy", bad}, {"AD_gift", "1"}}}},
                                pool, error));
    EXPECT_NE(error.find("coin_buy"), std::string::npos) << error;
    // Row numbers in the message start at 0, so "row 1" is the second row.
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    EXPECT_EQ(pool.quickBuyPools.size(), 3u) << "the import of the sheet stops; the pool is left as it was";
  }
}

TEST(PoolsImport, RowsComeInRowNumberOrderAndAnEmptySheetGivesNoRows) {
  const ExpectFaults declared{"DataLibrarySheets “登录签到”: row 1 is missing"};
  SignInPool pool;
  std::string error;
  // Old rows that the import has to drop: an empty sheet succeeds and empties the pool, while a
  // refused one leaves it alone.
  pool.signInDatas.resize(2);
  ASSERT_TRUE(SignInPool::FromSheet({}, pool, error));
  EXPECT_TRUE(pool.signInDatas.empty());
  DataSheet::Sheet sheet;
  // Filled out of order; checkdays is the row number plus 1, so the loop below can read the order
  // back.
  for (int i : {2, 0, 1}) sheet[i] = {{"check_in_days", std::to_string(i + 1)}, {"reward_diamond", "5"}};
  ASSERT_TRUE(SignInPool::FromSheet(sheet, pool, error));
  ASSERT_EQ(pool.signInDatas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.signInDatas[i].checkdays, i + 1);
  // Row numbers are 0 .. count - 1: a sheet whose numbers skip one logs the missing row.
  engine::LogCapture log;
  // Two rows make the import look for numbers 0 and 1. Number 1 is missing and number 2 is never
  // reached, so only one row arrives although the sheet holds two.
  DataSheet::Sheet holes = {{0, sheet[0]}, {2, sheet[2]}};
  ASSERT_TRUE(SignInPool::FromSheet(holes, pool, error));
  EXPECT_EQ(pool.signInDatas.size(), 1u);
  EXPECT_TRUE(log.ContainsError("row 1 is missing"));
}

TEST(PoolsImport, AMissingColumnIsLoggedAndKeepsTheDefault) {
  const ExpectFaults declared{"该条目不存在，请检查DataLibrarySheets表中的“成就”页，Level:0,条目:effort_name",
                              "该条目不存在，请检查DataLibrarySheets表中的“成就”页，Level:0,条目:id"};
  engine::LogCapture log;
  AchievementPool pool;
  std::string error;
  // The cells for id and effort_name are left out on purpose; the others are present and must
  // still be read.
  ASSERT_TRUE(AchievementPool::FromSheet({{0,
                                           {{"effort_desc", "ACH_DESC"},
                                            {"accept_gun_level", "4"},
                                            {"diamond", "20"},
                                            {"getNum", "3"},
                                            {"starNum", "1"}}}},
                                         pool, error));
  ASSERT_EQ(pool.achievementDatas.size(), 1u);
  const AchievementData& a = pool.achievementDatas[0];
  EXPECT_EQ(a.id, 0);
  EXPECT_EQ(a.name, "");
  EXPECT_EQ(a.unlockLevel, 4) << "the import goes on";
  EXPECT_EQ(a.getNum, 3);
  const auto errors = log.Errors();
  // One line for each absent column, id before effort_name. The "Level:0" in them is the row
  // number, not the unlock level, which is 4 here.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("该条目不存在，请检查DataLibrarySheets表中的“成就”页，Level:0,条目:id"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("“成就”页，Level:0,条目:effort_name"), std::string::npos) << errors[1];
}

TEST(PoolsImport, ImportingTheShippedRowsAsSheetsGivesTheShippedAssets) {
  // The shipped assets turned back into sheet cells (percents times 100, arrays joined by "/")
  // import to the same rows: the column names and types match the assets.
  engine::Runtime rt;
  MergeTables t;
  ASSERT_EQ(t.Load(), 0);
  // Writes the array form that the quick buy import splits: {5, 6, 7} becomes "5/6/7". An empty
  // list would give an empty cell, which that import refuses.
  auto join = [](const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "/" : "") + std::to_string(v[i]);
    return s;
  };
  DataSheet::Sheet air, quick, offline;
  for (size_t i = 0; i < t.airDropPool.airDropDatas.size(); ++i) {
    const AirDropData& r = t.airDropPool.airDropDatas[i];
    // The weight goes back to percent, 0.35 to "35". Rounding is needed because the product can
    // land slightly beside the whole number.
    air[static_cast<int>(i)] = {{"gun_level", std::to_string(r.level)},
                                {"random_level_01", std::to_string(r.randomLevel1)},
                                {"random_weight_01", std::to_string(std::lround(r.randomWeight * 100))},
                                {"random_level_02", std::to_string(r.randomLevel2)}};
  }
  for (size_t i = 0; i < t.quickBuyPool.quickBuyPools.size(); ++i) {
    const QuickBuyData& r = t.quickBuyPool.quickBuyPools[i];
    quick[static_cast<int>(i)] = {{"gun_level", std::to_string(r.level)},
                                  {"diamond_buy", join(r.diamondBuy)},
                                  {"coin_buy", join(r.coinsBuy)},
                                  {"AD_gift", std::to_string(r.AdGift)}};
  }
  for (size_t i = 0; i < t.offlineIncomePool.offlineIncomeDatas.size(); ++i) {
    const OfflineIncomeData& r = t.offlineIncomePool.offlineIncomeDatas[i];
    // revenue_multiple is written as stored, without the factor 100, because this import does not
    // scale it.
    offline[static_cast<int>(i)] = {{"id", std::to_string(r.id)},
                                    {"min_time", std::to_string(r.minTime)},
                                    {"max_time", std::to_string(r.maxTime)},
                                    {"revenue_multiple", std::to_string(r.multiple)}};
  }
  std::string error;
  AirDropPool airPool;
  QuickBuyPool quickPool;
  OfflineIncomePool offlinePool;
  ASSERT_TRUE(AirDropPool::FromSheet(air, airPool, error));
  ASSERT_TRUE(QuickBuyPool::FromSheet(quick, quickPool, error)) << error;
  ASSERT_TRUE(OfflineIncomePool::FromSheet(offline, offlinePool, error));
  ASSERT_EQ(airPool.airDropDatas.size(), t.airDropPool.airDropDatas.size());
  // One index serves both the air drop and the quick buy rows, which relies on the two tables
  // being equally long, 40 rows each.
  for (size_t i = 0; i < airPool.airDropDatas.size(); ++i) {
    EXPECT_EQ(airPool.airDropDatas[i].level, t.airDropPool.airDropDatas[i].level);
    // A tolerance, since the weight has been through percent text and back; the integer fields
    // must match exactly.
    EXPECT_NEAR(airPool.airDropDatas[i].randomWeight, t.airDropPool.airDropDatas[i].randomWeight, 1e-6);
    EXPECT_EQ(quickPool.quickBuyPools[i].coinsBuy, t.quickBuyPool.quickBuyPools[i].coinsBuy);
    EXPECT_EQ(quickPool.quickBuyPools[i].diamondBuy, t.quickBuyPool.quickBuyPools[i].diamondBuy);
    EXPECT_EQ(quickPool.quickBuyPools[i].AdGift, t.quickBuyPool.quickBuyPools[i].AdGift);
  }
  for (size_t i = 0; i < offlinePool.offlineIncomeDatas.size(); ++i) {
    EXPECT_EQ(offlinePool.offlineIncomeDatas[i].minTime, t.offlineIncomePool.offlineIncomeDatas[i].minTime);
    EXPECT_EQ(offlinePool.offlineIncomeDatas[i].multiple, t.offlineIncomePool.offlineIncomeDatas[i].multiple);
  }
}

TEST(PoolsImport, PercentColumnsDivideWhileTheCardDiscountStaysAsWritten) {
  engine::LogCapture log;
  std::string error;
  BuffCardPool cards;
  ASSERT_TRUE(BuffCardPool::FromSheet({{0,
                                        {{"id", "1"},
                                         {"name", "Card_Income1"},
                                         {"effect", "Card_Income1_Desc"},
                                         {"coin_price", "50K"},
                                         {"card1", "2"},
                                         {"discount", "35"}}}},
                                      cards, error));
  ASSERT_EQ(cards.allCards.size(), 1u);
  // The same "35" that becomes 0.35 in a weight column stays 35 here, so code using a card's
  // discount has to divide it itself.
  EXPECT_EQ(cards.allCards[0].discount, 35.0f);
  EXPECT_EQ(cards.allCards[0].card1, 2);
  EXPECT_EQ(cards.allCards[0].price, "50K");
  EXPECT_EQ(cards.allCards[0].costType, "");
  // Comparing the whole list also shows that the absent cost type is not reported, unlike the
  // absent achievement columns. It has to come before the other imports, which write to the same
  // log.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"2"}) << "each card's kind goes to the error log";

  FreeGiftPool gifts;
  ASSERT_TRUE(FreeGiftPool::FromSheet(
      {{0, {{"gun_level", "5"}, {"random_level_01", "4"}, {"random_weight_01", "35"}, {"random_level_02", "3"}}}},
      gifts, error));
  EXPECT_EQ(gifts.freeGiftDatas[0].randomWeight, 35.0f * 0.01f);
  AirDropContentPool content;
  ASSERT_TRUE(AirDropContentPool::FromSheet(
      {{0, {{"bonusplane_maxlevel", "6"}, {"random_weight_02", "35"}, {"incomeTime", "120"}, {"cooldownTime", "300"}}}},
      content, error));
  EXPECT_EQ(content.airDropContentDatas[0].randomweight, 35.0f * 0.01f);
  EXPECT_EQ(content.airDropContentDatas[0].cooldownTime, 300);
  SpeedTimePool speed;
  // free_time holds an unreadable cell to show that these columns are lenient too: it becomes 0
  // and the import still succeeds. The multiple is a plain factor, so "2" stays 2.
  ASSERT_TRUE(SpeedTimePool::FromSheet({{0,
                                         {{"speed_up_min_time", "0"},
                                          {"speed_up_max_time", "150.5"},
                                          {"diamond_price", "10"},
                                          {"free_time", "bad"},
                                          {"multiple", "2"}}}},
                                       speed, error));
  EXPECT_EQ(speed.speedTimeDatas[0].maxTime, 150.5f);
  EXPECT_EQ(speed.speedTimeDatas[0].freeTime, 0.0f);
  EXPECT_EQ(speed.speedTimeDatas[0].mulitiple, 2.0f);
  PlayerLevelData levels;
  ASSERT_TRUE(PlayerLevelData::FromSheet({{0,
                                           {{"user_level", "3"},
                                            {"level_up_exp", "90"},
                                            {"max_space", "6"},
                                            {"level_up_reward", "4.12K"},
                                            {"reward_diamond", "15"}}}},
                                         levels, error));
  EXPECT_EQ(levels.playerLevelDatas[0].MaxSpace, 6);
  // Amounts with a suffix are kept as text by the import, like the card price above.
  EXPECT_EQ(levels.playerLevelDatas[0].levelUpReward, "4.12K");
}

// Unlike the sign-in import, which leaves a missing row out, this one sizes the array by the row
// count and keeps an empty entry in the gap, so an index still equals the row number.
TEST(PoolsImport, GunsFillAnArrayByRowNumberWithTheirTemplates) {
  const ExpectFaults declared{"DataLibrarySheets “单位数据”: row 2 is missing"};
  engine::Runtime rt;
  // The icon cell holds only a name, looked up under ComResources/2DPrefabs/, while the display
  // cell holds the full path. Both templates must be registered before the import, which resolves
  // them.
  engine::Templates::Register("ComResources/2DPrefabs/Gun3", [] { return engine::Entity::Create("Gun3"); });
  engine::Templates::Register("ComResources/Display/Gun3", [] { return engine::Entity::Create("Gun3Display"); });
  BowsPool pool;
  std::string error;
  ASSERT_TRUE(BowsPool::FromSheet({}, pool, error));
  EXPECT_TRUE(pool.allBows.empty());
  engine::LogCapture log;
  const DataSheet::Row gun = {{"gun_level", "3"},
                              {"name", "GUN3"},
                              {"description", "GUN3_DESC"},
                              {"icon", "Gun3"},
                              {"display_prefab", "ComResources/Display/Gun3"},
                              {"revenue_cycle", "3"},
                              {"profit_per_sec", "1.5"},
                              {"cycle_revenue", "4.5"},
                              {"merge_exp", "6"},
                              {"gun_price", "1.2K"},
                              {"plane_price_coefficient", "1.18"},
                              {"diamond_price", "40"},
                              {"AD_reward_diamond", "2"}};
  // A copy that differs only in its art, so a later difference in the result comes from the
  // missing templates.
  DataSheet::Row noArt = gun;
  noArt["icon"] = "Missing";
  noArt["display_prefab"] = "ComResources/Display/Missing";
  // Three rows give entries 0 to 2. Number 2 is absent and stays empty, and number 3 lies past the
  // end, so its gun is stored nowhere.
  ASSERT_TRUE(BowsPool::FromSheet({{0, gun}, {1, noArt}, {3, gun}}, pool, error));
  ASSERT_EQ(pool.allBows.size(), 3u) << "exactly the row count";
  const Bow& b = pool.allBows[0];
  EXPECT_EQ(b.level, 3);
  EXPECT_EQ(b.icon.Get(), engine::Templates::Get("ComResources/2DPrefabs/Gun3"));
  EXPECT_EQ(b.displayPrefab.Get(), engine::Templates::Get("ComResources/Display/Gun3"));
  // Without this the two comparisons above would also pass if both sides were null.
  EXPECT_NE(b.icon.Get(), nullptr);
  // The row has no effect column, so the reference stays empty.
  EXPECT_EQ(b.effectPrefab.Get(), nullptr);
  EXPECT_DOUBLE_EQ(b.totalPercycle, 4.5);
  EXPECT_FLOAT_EQ(b.planePriceCoefficient, 1.18f);
  EXPECT_EQ(b.planePrice, "1.2K");
  // Missing art does not reject the gun: its numbers are read and only the two references are
  // null.
  EXPECT_EQ(pool.allBows[1].level, 3);
  EXPECT_EQ(pool.allBows[1].icon.Get(), nullptr) << "no template under the icon's path";
  EXPECT_EQ(pool.allBows[1].displayPrefab.Get(), nullptr);
  EXPECT_EQ(pool.allBows[2].level, 0) << "row 2 is not in the sheet: its entry stays empty";
  EXPECT_TRUE(log.ContainsError("row 2 is missing"));
}
