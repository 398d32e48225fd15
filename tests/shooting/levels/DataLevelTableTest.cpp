// The shipped level table is the generator's output and follows the generator's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "shooting/levels/LevelData.h"
#include "tests/foundation/DataAssets.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

// A failed read is reported but does not stop the caller, which still gets the table. Tests that
// index into it therefore check the sizes with ASSERT first.
Class::LevelData Shipped() {
  Class::LevelData table;
  std::string error;
  EXPECT_TRUE(Class::LevelData::Read(data_test::AssetText("AssetsBundle/LevelInfo"), table, error)) << error;
  return table;
}

}  // namespace

TEST(DataLevelTable, ShippedFileIsExactlyTheGeneratorsOutput) {
  // The comparison is on the whole text, so number formatting, field order and whitespace count as
  // much as the values.
  std::string generated =
      LevelGenerator::ToJson(LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), LevelGenerator::kSeed));
  EXPECT_EQ(generated, data_test::AssetText("AssetsBundle/LevelInfo"))
      << "run tools/levelgen after changing the generator";
  // The same seed gives the same table; another seed another one.
  EXPECT_EQ(generated, LevelGenerator::ToJson(
                           LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), LevelGenerator::kSeed)));
  // A different seed must change the text, which shows that the seed really reaches the draws.
  EXPECT_NE(generated, LevelGenerator::ToJson(LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), 7)));
}

// This compares parsed records rather than text, so it covers the reader as well: names and scenes
// must survive the trip through the file.
TEST(DataLevelTable, ReadBackEqualsTheGeneratedRecords) {
  Class::LevelData shipped = Shipped();
  Class::LevelData generated = LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), LevelGenerator::kSeed);
  // The sizes have to match before the loops, because both tables are indexed with the same l and
  // w.
  ASSERT_EQ(shipped.listLevelDatas.size(), generated.listLevelDatas.size());
  for (size_t l = 0; l < shipped.listLevelDatas.size(); ++l) {
    const auto& a = shipped.listLevelDatas[l];
    const auto& b = generated.listLevelDatas[l];
    ASSERT_EQ(a.waveDatas.size(), b.waveDatas.size());
    EXPECT_EQ(a.sceneIndex, b.sceneIndex);
    for (size_t w = 0; w < a.waveDatas.size(); ++w) {
      EXPECT_EQ(a.waveDatas[w].BarrierName, b.waveDatas[w].BarrierName);
      EXPECT_EQ(a.waveDatas[w].TargteName, b.waveDatas[w].TargteName);
      EXPECT_EQ(a.waveDatas[w].BossTargetName, b.waveDatas[w].BossTargetName);
      // Speeds are compared exactly, so the text must hold enough digits to give back the same
      // float.
      EXPECT_EQ(a.waveDatas[w].speed, b.waveDatas[w].speed);
    }
  }
}

TEST(DataLevelTable, LevelsScenesWavesAndTuningFollowTheRules) {
  Class::LevelData table = Shipped();
  LevelGenerator::Templates t = LevelGenerator::ShippedTemplates();
  auto in = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  ASSERT_EQ(table.listLevelDatas.size(), 300u);
  // Scenes seen since the last multiple of 27. The first block is levels 1 to 26, the next 27 to
  // 53, and the last only 297 to 300. A full block has 27 different scenes in the range 1 to 27,
  // so each one appears exactly once.
  std::set<int> block;
  for (size_t l = 0; l < 300; ++l) {
    const Class::ListLevelData& level = table.listLevelDatas[l];
    const int n = static_cast<int>(l + 1);
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_EQ(level.Level, n);
    ASSERT_EQ(level.waveDatas.size(), 10u);
    EXPECT_TRUE(level.sceneIndex >= 1 && level.sceneIndex <= 27);
    // Clearing comes before the insert, so that level 27 opens the new block instead of being
    // checked against the old one.
    if (n % 27 == 0) block.clear();
    EXPECT_TRUE(block.insert(level.sceneIndex).second) << "scene repeats within its block";
    if (n <= 2) {
      EXPECT_EQ(level.sceneIndex, n == 1 ? 4 : 27);
    }
    // The division is between integers, so speed rises in steps of ten levels: level 9 gives 1.0,
    // level 10 gives 1.05, and from level 60 on it stays at 1.3.
    const float speed = std::min(1.0f + 0.05f * static_cast<float>(n / 10), 1.3f);
    std::set<std::string> barriers;
    int moving = 0;
    for (size_t w = 0; w < 10; ++w) {
      const Class::waveData& wave = level.waveDatas[w];
      SCOPED_TRACE("wave " + std::to_string(w + 1));
      EXPECT_EQ(wave.wave, static_cast<int>(w + 1));
      EXPECT_NEAR(wave.speed, speed, 1e-6);
      // Waves 1 to 9 are ordinary. The tenth is a boss on levels 1 and 2 and on odd levels, and a
      // diamond wave on even levels from 4 up.
      if (w < 9) {
        EXPECT_FALSE(wave.isBoss);
        EXPECT_EQ(wave.WaveType, GamEnum::WaveType::Common);
        EXPECT_TRUE(in(t.targets, wave.TargteName)) << wave.TargteName;
        EXPECT_EQ(wave.MaxHP, 2 * n);
        // Level 1 opens without a barrier, so its easy list is shifted by one: wave 2 takes
        // easy1[0] and wave 9 takes easy1[7]. Level 2 uses its list from wave 1.
        if (n == 1 && w == 0)
          EXPECT_TRUE(wave.BarrierName.empty());
        else if (n == 1)
          EXPECT_EQ(wave.BarrierName, t.easy1[w - 1]);
        else if (n == 2)
          EXPECT_EQ(wave.BarrierName, t.easy2[w]);
        else {
          // Adds 1 for a moving barrier and 0 otherwise. Only waves 1 to 9 are counted, so a
          // moving boss or pick-up in wave 10 does not affect the total checked after the loop.
          moving += in(t.moving, wave.BarrierName);
          EXPECT_TRUE(in(t.cube, wave.BarrierName) || in(t.notCube, wave.BarrierName) || in(t.moving, wave.BarrierName))
              << wave.BarrierName;
          // The tenth wave's barrier is never put in this set, so it may repeat one used earlier
          // in the level.
          EXPECT_TRUE(barriers.insert(wave.BarrierName).second) << "normal barrier repeats within the level";
        }
      } else if (n <= 2 || n % 2 == 1) {
        EXPECT_TRUE(wave.isBoss);
        EXPECT_EQ(wave.MaxHP, 4 * n);
        EXPECT_TRUE(in(t.bossTargets, wave.BossTargetName) ||
                    (n >= LevelGenerator::kFirstMovingLevel && in(t.movingBosses, wave.BossTargetName)))
            << wave.BossTargetName;
        if (n >= 3) {
          EXPECT_TRUE(in(t.cube, wave.BarrierName)) << wave.BarrierName;
        }
      } else {
        EXPECT_FALSE(wave.isBoss);
        EXPECT_EQ(wave.WaveType, GamEnum::WaveType::Diamond);
        EXPECT_TRUE(wave.TargteName.empty());
        EXPECT_TRUE(in(t.diamond, wave.BarrierName) ||
                    (n >= LevelGenerator::kFirstMovingLevel && in(t.movingPickUps, wave.BarrierName)))
            << wave.BarrierName;
      }
    }
    // The moving families come in from level 6, one wave at first and at most four.
    EXPECT_EQ(moving, LevelGenerator::MovingWaves(n));
  }
  EXPECT_EQ(LevelGenerator::MovingWaves(5), 0);
  EXPECT_EQ(LevelGenerator::MovingWaves(6), 1);
  EXPECT_EQ(LevelGenerator::MovingWaves(31), 2);
  EXPECT_EQ(LevelGenerator::MovingWaves(300), 4);
}

// Laying the moving families over the table leaves every draw they do not replace as it was:
// the early levels whole, and the later ones but for their moving waves.
TEST(DataLevelTable, TheMovingFamiliesReplaceOnlyTheirOwnWaves) {
  // Both tables use the same seed and differ only in these three emptied lists. If choosing a
  // moving wave used up a shared draw, later scenes or targets would shift and the comparisons
  // below would fail.
  LevelGenerator::Templates plain = LevelGenerator::ShippedTemplates();
  plain.moving.clear();
  plain.movingPickUps.clear();
  plain.movingBosses.clear();
  const Class::LevelData before = LevelGenerator::Generate(plain, LevelGenerator::kSeed);
  const Class::LevelData after = LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), LevelGenerator::kSeed);
  const LevelGenerator::Templates t = LevelGenerator::ShippedTemplates();
  auto in = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  ASSERT_EQ(before.listLevelDatas.size(), after.listLevelDatas.size());
  for (size_t l = 0; l < after.listLevelDatas.size(); ++l) {
    const auto& a = before.listLevelDatas[l];
    const auto& b = after.listLevelDatas[l];
    SCOPED_TRACE("level " + std::to_string(b.Level));
    EXPECT_EQ(a.sceneIndex, b.sceneIndex);
    for (size_t w = 0; w < b.waveDatas.size(); ++w) {
      const auto& x = a.waveDatas[w];
      const auto& y = b.waveDatas[w];
      EXPECT_EQ(x.TargteName, y.TargteName);
      // Before the first moving level no difference is accepted, and the continue skips the looser
      // checks below.
      if (b.Level < LevelGenerator::kFirstMovingLevel) {
        EXPECT_EQ(x.BarrierName, y.BarrierName);
        EXPECT_EQ(x.BossTargetName, y.BossTargetName);
        continue;
      }
      // A changed name is accepted only if the new one comes from a moving list.
      if (x.BarrierName != y.BarrierName) {
        EXPECT_TRUE(in(t.moving, y.BarrierName) || in(t.movingPickUps, y.BarrierName)) << y.BarrierName;
      }
      if (x.BossTargetName != y.BossTargetName) {
        EXPECT_TRUE(in(t.movingBosses, y.BossTargetName)) << y.BossTargetName;
      }
    }
  }
}

TEST(DataLevelTable, ReaderTakesNullNamesAsEmptyAndRefusesUnknownWaveTypes) {
  // The wave type is the only value filled in, so the accepted and the refused record differ in
  // nothing else.
  const char* wave = R"({"WaveType":%d,"wave":1,"TargteName":null,"BarrierName":"B","BossTargetName":null,)"
                     R"("isBoss":false,"MaxHP":1,"speed":1})";
  char buf[256];
  std::snprintf(buf, sizeof buf, wave, 3);
  Class::LevelData table;
  std::string error;
  // ASSERT, because the next checks index the first level and wave.
  ASSERT_TRUE(Class::LevelData::Read(
      std::string(R"({"listLevelDatas":[{"Level":1,"sceneIndex":2,"waveDatas":[)") + buf + "]}]}", table, error))
      << error;
  EXPECT_TRUE(table.listLevelDatas[0].waveDatas[0].TargteName.empty());
  EXPECT_EQ(table.listLevelDatas[0].waveDatas[0].WaveType, GamEnum::WaveType::Diamond);
  std::snprintf(buf, sizeof buf, wave, 8);
  EXPECT_FALSE(Class::LevelData::Read(
      std::string(R"({"listLevelDatas":[{"Level":1,"sceneIndex":2,"waveDatas":[)") + buf + "]}]}", table, error));
  // The message must lead to the bad record: the row at both levels, the field and the value
  // found.
  EXPECT_EQ(error, "AssetsBundle/LevelInfo row 0 waveDatas row 0: field \"WaveType\" 8 is no wave type");
}
