// The level targets' double-score zones met in play: level 1 started with START from the home
// screen. The aim at the screen centre meets a still target above its centre rings; a tap on the
// bullseye of the target in the aim makes that shot a bullseye shot. A bullseye kill scores
// double, praises the shot with its score, shows the double-hit effect, counts the double hit and
// slows the game for a real second; taps at the aim score single; the result panel pays the
// level's double hits.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "foundation/GameManager.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/ShootingUI.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// Where the current target's double zone shows on the reference screen (top-left origin), as a
// script's tap line takes it; empty without one.
std::string BullseyeTap() {
  const WaveMananger* registry = WaveMananger::Get();
  const BossTarget* target = registry ? registry->GetCurrentTarget(0) : nullptr;
  const engine::Transform* zone = target ? target->transform().Child("Double") : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!zone || !camera) return {};
  const engine::Vector3 at = camera->WorldToScreenPoint(zone->position());
  const float x = at.x * engine::Screen::kReferenceWidth / static_cast<float>(engine::Screen::width());
  const float y = engine::Screen::kReferenceHeight -
                  at.y * engine::Screen::kReferenceHeight / static_cast<float>(engine::Screen::height());
  return "tap " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + "\n";
}

// What the game counts of a level's shots, on the shooting screen's entry of each dump.
void NoteLevelCounts() {
  engine::DumpFields::Register("test.zones", [](const engine::Entity& e, json& out) {
    const GameManager* manager = GameManager::instance.Get();
    if (!manager || !e.Get<ShootingUI>()) return;
    out["zones"] = {{"doubleHitTime", manager->DoubleHitTime},
                    {"score", manager->WaveDataAwared.Score},
                    {"bullseyeTap", BullseyeTap()}};
  });
}

json Counts(const json& dump) {
  for (const auto& e : dump["entities"])
    if (e.contains("zones")) return e["zones"];
  return {};
}

TEST_F(HomeScriptTest, BullseyeShotsScoreDoubleArePraisedSlowTheKillAndPayOnTheResultPanel) {
  const json home = HomeAtLevel(1);
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  NoteLevelCounts();
  // The first wave stands open: a look at where its target's bullseye shows, then the same level
  // again from the same save, where one tap there kills its one-point target through the zone; a
  // look in the same frame of game time and again after the slow real second. Every later shot
  // is a tap at the aim.
  KeepSave();
  const std::string start = StartLevel(home) + "dump DIR/before.json\n";
  ASSERT_EQ(Run(start + "quit\n"), 0);
  const std::string bullseye = Counts(Dump("before.json"))["bullseyeTap"].get<std::string>();
  ASSERT_FALSE(bullseye.empty()) << "the first target's double zone";
  EXPECT_NE(bullseye, "tap 540 960\n") << "the aim is not on a still target's bullseye";
  RestoreSave();
  const std::string kill = start + bullseye + "frames 2\ndump DIR/kill.json\n";
  ASSERT_EQ(Run(kill + "wait 1.2\ndump DIR/after.json\n" + CentreShots(150) + "wait 10\ndump DIR/won.json\nquit\n"), 0);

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

  // The level won with taps at the aim after the first: each scored single, so the one bullseye
  // shot is the level's only double hit.
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the result panel";
  EXPECT_EQ(Counts(won)["doubleHitTime"], 1);
  // The double-zone coins are shown on the panel.
  const std::string coins = Text(won, "OtherLevelReward/doubleCount");
  EXPECT_NE(coins, "0");
  EXPECT_NE(coins, "<none>");
}

}  // namespace
