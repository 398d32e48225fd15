// Levels of the moving families as a player meets them, started from START: the debug keys F
// and G pause and resume every mover the level shows; and a level of four moving barriers and a
// moving boss is won by a player who shoots only when the line to the target is open.
#include <string>
#include <typeinfo>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/TweenStateBasic.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// The first level whose first wave stands behind the turntable.
int TurntableLevel() {
  const auto table = GetWaveDataJsonToObject();
  if (!table) return 0;
  for (const auto& level : table->listLevelDatas)
    if (level.waveDatas.front().BarrierName == "Barrier_Fair_04") return level.Level;
  return 0;
}

// Every shown mover in a dump, by its path: its class and local pose.
json Movers(const json& dump) {
  json out = json::object();
  for (const json& e : dump["entities"])
    if (e.contains("mover")) out[e["path"].get<std::string>()] = e["mover"];
  return out;
}

bool Has(const json& movers, const std::string& type) {
  for (const auto& [path, m] : movers.items())
    if (m["class"].get<std::string>().find(type) != std::string::npos) return true;
  return false;
}

TEST_F(HomeScriptTest, FPausesAndGResumesEveryMoverOfALevel) {
  const int level = TurntableLevel();
  ASSERT_GE(level, 6) << "the level table has a level opening on the turntable";
  WithData(
      [level](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = level;
      },
      true);
  // Each dump notes the local pose of every entity that carries a motion script.
  engine::DumpFields::Register("test.mover", [](const engine::Entity& e, json& item) {
    std::string classes;
    for (const TweenStateBasic* motion : e.GetAll<TweenStateBasic>())
      classes += typeid(*motion).name() + std::string(" ");
    if (classes.empty()) return;
    const engine::Transform& t = e.transform();
    const engine::Vector3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    item["mover"] = {{"class", classes}, {"pose", {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z}}};
  });
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  ASSERT_EQ(Run(StartLevel(home) + "frames 20\ndump DIR/a1.json\nframes 20\ndump DIR/a2.json\n"
                                   "key f\nframes 2\ndump DIR/p1.json\nframes 90\ndump DIR/p2.json\n"
                                   "key g\nframes 2\ndump DIR/r1.json\nframes 40\ndump DIR/r2.json\nquit\n"),
            0);
  engine::DumpFields::Register("test.mover", [](const engine::Entity&, json&) {});
  EXPECT_EQ(Dump("a1.json")["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u);
  const json a1 = Movers(Dump("a1.json")), a2 = Movers(Dump("a2.json"));
  const json p1 = Movers(Dump("p1.json")), p2 = Movers(Dump("p2.json"));
  const json r1 = Movers(Dump("r1.json")), r2 = Movers(Dump("r2.json"));
  // The running game made the turntable's motions.
  for (const char* type : {"ObjectRotate", "InstantiationObjMananger"}) EXPECT_TRUE(Has(a1, type)) << type;
  EXPECT_NE(a1, a2) << "the movers move before the key";
  // Paused: the same movers (no new spark), each where it was, 1.5 s on.
  EXPECT_EQ(p1, p2);
  // Resumed: they go on.
  EXPECT_NE(r1, r2) << "the movers move again after G";
  EXPECT_NE(p2, r2);
}

// The first level of the most moving barriers with a moving boss at its end.
int MovingBossLevel() {
  const auto table = GetWaveDataJsonToObject();
  if (!table) return 0;
  for (const auto& level : table->listLevelDatas) {
    int moving = 0;
    for (const auto& wave : level.waveDatas)
      for (const char* family : {"Barrier_Swing_", "Barrier_Path_", "Barrier_Fair_"})
        moving += wave.BarrierName.rfind(family, 0) == 0;
    const auto& last = level.waveDatas.back();
    if (moving == 4 && last.isBoss && last.BossTargetName >= "BossTarget_04") return level.Level;
  }
  return 0;
}

TEST_F(HomeScriptTest, ALevelOfMovingBarriersAndAMovingBossIsWonByAiming) {
  const int level = MovingBossLevel();
  ASSERT_GT(level, 0) << "the level table has a level of four moving barriers and a moving boss";
  WithData(
      [level](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = level;
        // A gun of the player's stage: two shots a target, a few more for the boss.
        s.MaxGunLevel = 20;
        s.SelectGun = 20;
        TiliManager::SetTili(300);  // every shot spends a point
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  app_test::Aimer::Arm();
  ASSERT_EQ(Run(StartLevel(home) + "dump DIR/aim.json\nwait 60\ndump DIR/end.json\nquit\n"), 0);
  const json end = Dump("end.json");
  EXPECT_FALSE(Find(end, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "won level " << level << " by aiming";
  EXPECT_TRUE(Find(end, "TryAgainUI").is_null()) << "not lost on the moving barriers";
}

}  // namespace
