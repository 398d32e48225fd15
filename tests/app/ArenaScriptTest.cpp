// The arena played through the runner, opened for a new player by the configuration server and
// reached by a player some way in: ARENA on the home screen reaches an arena scene whose three
// lanes stand open with the tip shown; its start button counts down and starts the clock, which
// ends the level at 0.
#include "tests/app/ServedModes.h"

namespace {

using app_test::HomeScriptTest;
using app_test::ServedModesTest;
using nlohmann::json;

// Past the guide, levels won and a gun above the arena's level; the server's members as served.
void SomeWayIn(SaveDataCom& s) {
  app_test::SkipTheGuide(s, true);
  s.shootingLevel = 5;
  s.MaxGunLevel = 9;
  s.ArenaTimes = 1;
}

json Screen(const json& dump) { return HomeScriptTest::Find(dump, "/MainUI")["fever"]; }

TEST_F(ServedModesTest, ArenaFromTheHomeScreenStartsCountsDownAndEndsAtZero) {
  FirstStart();
  WithData(SomeWayIn, true);
  KeepSave();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const std::string arena = Tap(Dump("home.json"), "/btn_Arena");
  ASSERT_EQ(Run("wait 5\n" + arena + "wait 8\ndump DIR/arena.json\nquit\n"), 0);
  const json opened = Dump("arena.json");
  const std::string scene = opened["activeScene"];
  EXPECT_TRUE(scene == "SimpleMain30" || scene == "SimpleMain31") << scene;
  EXPECT_EQ(Screen(opened)["clock"], "60:0");
  // Three lanes, each with its first wave open (the next to open is the second or, where a bomb
  // vanished by itself before the start, a later one).
  const json lanes = Screen(opened)["lineWaves"];
  ASSERT_EQ(lanes.size(), 3u);
  for (const json& next : lanes) EXPECT_GE(next.get<int>(), 2);
  ASSERT_FALSE(Find(opened, "/ArenaTip/Start").is_null());

  // Six ticks of half a second, then the clock: 4.2 s after the press it is in its second second.
  RestoreSave();
  ASSERT_EQ(Run("wait 5\n" + arena + "wait 8\n" + Tap(opened, "/ArenaTip/Start") +
                "wait 1.2\ndump DIR/count.json\nwait 3\ndump DIR/clock.json\nwait 60\ndump DIR/end.json\nquit\n"),
            0);
  EXPECT_TRUE(Find(Dump("count.json"), "/ArenaTip").is_null()) << "the tip is gone";
  EXPECT_EQ(Screen(Dump("count.json"))["countDown"], "4");
  EXPECT_EQ(Screen(Dump("clock.json"))["clock"].get<std::string>().substr(0, 3), "58:");
  EXPECT_EQ(Screen(Dump("end.json"))["clock"], "0");
}

}  // namespace
