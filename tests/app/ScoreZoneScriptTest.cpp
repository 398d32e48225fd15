// The level targets' double-score zones met in play: level 1 started with START from the home
// screen, its still targets shot through the aim, which lies on their bullseyes. A bullseye kill
// scores double, praises the shot with its score, shows the double-hit effect, counts the double
// hit and slows the game for a real second; the result panel pays the level's double hits.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "foundation/GameManager.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/ShootingUI.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// What the game counts of a level's shots, on the shooting screen's entry of each dump.
void NoteLevelCounts() {
  engine::DumpFields::Register("test.zones", [](const engine::Entity& e, json& out) {
    const GameManager* manager = GameManager::instance.Get();
    if (!manager || !e.Get<ShootingUI>()) return;
    out["zones"] = {{"doubleHitTime", manager->DoubleHitTime}, {"score", manager->WaveDataAwared.Score}};
  });
}

json Counts(const json& dump) {
  for (const auto& e : dump["entities"])
    if (e.contains("zones")) return e["zones"];
  return {};
}

TEST_F(HomeScriptTest, BullseyeShotsScoreDoubleArePraisedSlowTheKillAndPayOnTheResultPanel) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 1;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  NoteLevelCounts();
  // The first wave stands open: one tap kills its one-point target through the bullseye; a look
  // in the same frame of game time and again after the slow real second.
  const std::string kill = StartLevel(home) + "dump DIR/before.json\ntap 540 960\nframes 2\ndump DIR/kill.json\n";
  ASSERT_EQ(Run(kill + "wait 1.2\ndump DIR/after.json\n" + CentreShots(150) + "wait 10\ndump DIR/won.json\nquit\n"),
            0);

  const json before = Dump("before.json"), hit = Dump("kill.json"), after = Dump("after.json");
  ASSERT_FALSE(Counts(before).is_null());
  EXPECT_EQ(Counts(before)["doubleHitTime"], 0);
  EXPECT_EQ(before["timeScale"], 1.0);
  // Double score (2 x level 1) and the double hit counted.
  EXPECT_EQ(Counts(hit)["score"], 2);
  EXPECT_EQ(Counts(hit)["doubleHitTime"], 1);
  // The praise: a word of the treble list (never its last) and the hit's score.
  const std::vector<std::string> words = {"Brilliant!", "Unbelievable!", "Gorgeous!", "Marvelous!"};
  const std::string word = Text(hit, "EncouragePanel/encourageLang");
  EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
  EXPECT_EQ(Text(hit, "EncouragePanel/encourageScore"), "2");
  EXPECT_EQ(Find(hit, "/MainUI")["shootingUI"]["encourageCount"], 1);
  // The double-hit effect at the bullseye, taken from the pool.
  const json effect = Find(hit, "Double击中");
  ASSERT_FALSE(effect.is_null()) << "the double-hit effect";
  EXPECT_TRUE(effect["render"]["particlesPlaying"].get<bool>());
  // The slow-motion kill: a tenth of the speed and the camera zooming in, then back to normal.
  EXPECT_NEAR(hit["timeScale"].get<double>(), 0.1, 1e-6);
  const json camera = Find(hit, "CameraRig/Main Camera");
  ASSERT_FALSE(camera.is_null());
  EXPECT_LT(camera["render"]["fieldOfView"].get<double>(), 60.0);
  EXPECT_EQ(after["timeScale"], 1.0);

  // The level won: every shot at a still target met its bullseye, the boss's too.
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the result panel";
  const int doubles = Counts(won)["doubleHitTime"].get<int>();
  EXPECT_GE(doubles, 10) << "nine targets and the boss";
  // The double-zone coins are shown on the panel: 20 s of income a double hit at least.
  const std::string coins = Text(won, "OtherLevelReward/doubleCount");
  EXPECT_NE(coins, "0");
  EXPECT_NE(coins, "<none>");
}

}  // namespace
