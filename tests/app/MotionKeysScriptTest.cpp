// The debug keys of a running level: a level started from START whose first barrier is the
// turntable that pops sparks; F pauses every mover the level shows (the turntable, its spawner,
// the sparks in the air), G lets them all go on.
#include <string>
#include <typeinfo>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/SaveDataCom.h"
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
    for (const TweenStateBasic* motion : e.GetAll<TweenStateBasic>()) classes += typeid(*motion).name() + std::string(" ");
    if (classes.empty()) return;
    const engine::Transform& t = e.transform();
    const engine::Vector3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    item["mover"] = {{"class", classes}, {"pose", {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z}}};
  });
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  ASSERT_EQ(Run(StartLevel(home) +
                "frames 20\ndump DIR/a1.json\nframes 20\ndump DIR/a2.json\n"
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

}  // namespace
