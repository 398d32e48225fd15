/*
 * Checks that the level table is read from its JSON asset and that the game manager finds levels
 * and scenes in it. The first tests call GetWaveDataJsonToObject directly, on the shipped assets,
 * on an empty folder and on literal texts. The later ones share a fixture that sets the asset root
 * and the save's MaxGunLevel before fetching the manager, because the manager's set-up uses them.
 * Looking a level up also decides what M_WaveLevelData returns, while choosing a scene reads the
 * save's shootingLevel and may write it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/WaveDataAwared.h"
#include "tests/ExpectFaults.h"

namespace {

std::filesystem::path ShippedAssets() { return std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets"; }

TEST(LevelTable, TheShippedTableLoads) {
  engine::Assets::SetRoot(ShippedAssets());
  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  const auto& levels = table->listLevelDatas;
  ASSERT_EQ(levels.size(), 300u);
  std::set<int> scenes;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Class::ListLevelData& level = levels[i];
    // Rows are numbered without gaps, so level n is at index n - 1. SceneOf depends on this below.
    EXPECT_EQ(level.Level, static_cast<int>(i) + 1);
    ASSERT_EQ(level.waveDatas.size(), 10u) << level.Level;
    for (size_t w = 0; w < level.waveDatas.size(); ++w) EXPECT_EQ(level.waveDatas[w].wave, static_cast<int>(w) + 1);
    EXPECT_GE(level.sceneIndex, 1);
    EXPECT_LE(level.sceneIndex, 27);
    scenes.insert(level.sceneIndex);
    const Class::waveData& last = level.waveDatas.back();
    // Even levels from 4 on end with a diamond wave, the rest with a boss: levels 1, 2, 3 and 5
    // have a boss last, levels 4 and 6 a diamond.
    const bool diamondLevel = level.Level >= 4 && level.Level % 2 == 0;
    EXPECT_EQ(last.isBoss, !diamondLevel) << level.Level;
    EXPECT_EQ(last.WaveType == GamEnum::WaveType::Diamond, diamondLevel) << level.Level;
    // The first wave's hit points grow with the level: 2 at level 1 and 600 at level 300.
    EXPECT_EQ(level.waveDatas[0].MaxHP, 2 * level.Level);
  }
  EXPECT_EQ(levels[0].sceneIndex, 4);
  EXPECT_EQ(levels[1].sceneIndex, 27);
  EXPECT_TRUE(levels[0].waveDatas[0].BarrierName.empty());  // level 1 opens without a barrier
  // With each index between 1 and 27, 27 distinct values mean that no scene is left unused.
  EXPECT_EQ(scenes.size(), 27u);
  // The static helper reads the same table.
  const auto viaHelp = Help::GetWaveDataJsonToObject();
  ASSERT_TRUE(viaHelp.has_value());
  EXPECT_EQ(viaHelp->listLevelDatas.size(), 300u);
  EXPECT_EQ(viaHelp->listLevelDatas[41].sceneIndex, levels[41].sceneIndex);
}

TEST(LevelTable, AMissingOrBrokenTableGivesNone) {
  const ExpectFaults declared{"Asset 'AssetsBundle/LevelInfo' (engine::TextAsset) not found",
                              "GetWaveDataJsonToObject: AssetsBundle/LevelInfo: the asset is missing"};
  // A folder without assets makes the look-up itself fail, as opposed to the reading of a bad
  // text. Creating it again on a later run is harmless.
  const auto empty = std::filesystem::temp_directory_path() / "zarnok-no-assets";
  std::filesystem::create_directories(empty);
  engine::Assets::SetRoot(empty);
  {
    engine::LogCapture log;
    EXPECT_FALSE(GetWaveDataJsonToObject().has_value());
    EXPECT_TRUE(log.ContainsError("AssetsBundle/LevelInfo"));
  }
  engine::Assets::SetRoot(ShippedAssets());
  // In turn: no JSON at all, a root that is not an object, an object without the list, and a level
  // number of the wrong type. Each must give no table and a message.
  for (const char* text : {"", "[]", "{}", R"({"listLevelDatas": [{"Level": "one"}]})"}) {
    std::string error;
    EXPECT_FALSE(GetWaveDataJsonToObject(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  // The overload taking a text needs no asset. The null TargteName reads as an empty string, so
  // callers test for an empty name instead of a null.
  const auto one = GetWaveDataJsonToObject(
      R"({"listLevelDatas":[{"Level":1,"sceneIndex":3,"waveDatas":[{"WaveType":0,"wave":1,"TargteName":null,)"
      R"("BarrierName":"Barrier_Cube_01","BossTargetName":null,"isBoss":false,"MaxHP":1,"speed":1.0}]}]})",
      error);
  ASSERT_TRUE(one.has_value()) << error;
  EXPECT_TRUE(one->listLevelDatas[0].waveDatas[0].TargteName.empty());
}

// The game manager keeps the table and answers which level and scene come next.
class LevelTableManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Assets::SetRoot(ShippedAssets());
    SaveDataCom::Instance().MaxGunLevel = 2;  // a returning player: no server request
    manager = GameManager::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use the table
    // unchecked.
    ASSERT_TRUE(manager->LevelData.has_value());
  }
  // Takes a level number from 1 up to the size of the table; the index is not checked.
  int SceneOf(int level) const { return manager->LevelData->listLevelDatas[static_cast<size_t>(level - 1)].sceneIndex; }

  engine::Runtime rt;
  GameManager* manager = nullptr;
};

TEST_F(LevelTableManagerTest, FindsLevelsByNumberAndKeepsTheCurrentOne) {
  const ExpectFaults declared{"未获取关卡"};
  struct Case {
    int index;
    int level;  // 0: none
  };
  // 0 gives level 1, while numbers past the end and negative ones give none. A miss also clears
  // the current level: after 300 was found, asking for 301 leaves M_WaveLevelData empty rather
  // than still at 300.
  for (const Case c : {Case{1, 1}, Case{0, 1}, Case{2, 2}, Case{300, 300}, Case{301, 0}, Case{-5, 0}}) {
    // A new capture for each case, so that errors from an earlier miss are not counted against a
    // later hit.
    engine::LogCapture log;
    const Class::ListLevelData* found = manager->GetlistLevelData(c.index);
    if (c.level == 0) {
      EXPECT_EQ(found, nullptr) << c.index;
      EXPECT_FALSE(manager->M_WaveLevelData().has_value()) << c.index;
      EXPECT_TRUE(log.ContainsError("未获取关卡")) << c.index;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.index;
    EXPECT_EQ(found->Level, c.level);
    ASSERT_TRUE(manager->M_WaveLevelData().has_value());
    EXPECT_EQ(manager->M_WaveLevelData()->Level, c.level);
    EXPECT_EQ(log.CountErrors(), 0u);
  }
}

TEST_F(LevelTableManagerTest, TheSceneIndexWrapsPastTheEndOfTheTable) {
  struct Case {
    int saved;  // SaveDataCom.shootingLevel
    int level;  // the level whose scene is used
    int savedAfter;
  };
  // Out-of-range numbers go back to level 1 and are not reduced by the table's size: 1000 gives
  // level 1, where a remainder by 300 would give 100. The corrected number is written to the save,
  // while numbers in range stay as they are.
  for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{299, 299, 299}, Case{300, 300, 300}, Case{301, 1, 1},
                       Case{1000, 1, 1}, Case{0, 1, 1}, Case{-3, 1, 1}}) {
    SaveDataCom::Instance().shootingLevel = c.saved;
    EXPECT_EQ(manager->GteSceneIndx(), SceneOf(c.level)) << c.saved;
    EXPECT_EQ(SaveDataCom::Instance().shootingLevel, c.savedAfter) << c.saved;
  }
  // The other counters of the save are untouched by the wrap.
  SaveDataCom::Instance().TotalScore = 55;
  SaveDataCom::Instance().shootingLevel = 301;
  manager->GteSceneIndx();
  EXPECT_EQ(SaveDataCom::Instance().TotalScore, 55);
}

TEST_F(LevelTableManagerTest, TheSceneChoiceRunsTheSetUpFirstWhenItHasNotRun) {
  // Puts the manager back to the state before its set-up, without flag or table. The scene choice
  // must then load the table itself, and 27 is the scene of level 2 in the shipped table.
  manager->isInit = false;
  manager->LevelData.reset();
  SaveDataCom::Instance().shootingLevel = 2;
  EXPECT_EQ(manager->GteSceneIndx(), 27);
  EXPECT_TRUE(manager->isInit);
  EXPECT_TRUE(manager->LevelData.has_value());
}

TEST_F(LevelTableManagerTest, ResultsStartEmptyWithTheManager) {
  const WaveDataAwared& r = manager->M_WaveDataAwared();
  EXPECT_EQ(r.Score + r.Diamond + r.Coin + r.SkillEnergy + r.RallyDistance + r.ArenaScore, 0);
  // Written through the returned reference and read by a new call, which shows that the accessor
  // gives the manager's own object and not a copy.
  manager->M_WaveDataAwared().Score = 9;
  manager->M_WaveDataAwared().Reset();
  EXPECT_EQ(manager->M_WaveDataAwared().Score, 0);
}

}  // namespace
