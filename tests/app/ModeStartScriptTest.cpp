// The mode buttons played through the runner: START leaves the home scene through the loading
// scene for the level's scene; RALLY without a ticket offers the video and ARENA spends its ticket.
#include "tests/app/ServedModes.h"

namespace {

using app_test::HomeScriptTest;
using app_test::ServedModesTest;
using nlohmann::json;

// Past the guide, on the record as it stands.
void Ready(SaveDataCom& s) {
  app_test::SkipTheGuide(s);
  s.LastOpenGameTime = engine::DateTime::Now();  // no daily ticket refill
  s.LastSignInDay = engine::DateTime::Now();
}

TEST_F(HomeScriptTest, StartLoadsTheLevelsSceneThroughTheLoadingScene) {
  // Level 3 plays in the first shooting scene.
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        Ready(s);
        s.shootingLevel = 3;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_EQ(home["activeScene"], "demo");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Start") +
                "frames 1\ndump DIR/loading.json\nwait 6\ndump DIR/level.json\nquit\n"),
            0);
  EXPECT_EQ(Dump("loading.json")["activeScene"], "LoadingScene");
  EXPECT_EQ(Dump("level.json")["activeScene"], "SimpleMain1");
}

// The rally and the arena opened by the configuration server for a new player, who is later
// some way in.
TEST_F(ServedModesTest, RallyWithoutATicketOffersTheVideoAndArenaSpendsItsTicket) {
  FirstStart();
  WithData(
      [](SaveDataCom& s) {
        Ready(s);
        s.shootingLevel = 5;
        s.RallyTimes = 0;
        s.MaxGunLevel = 9;
        s.ArenaTimes = 1;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_EQ(Text(home, "/btn_Rally/Tickets/Text"), "0/3");
  ASSERT_EQ(Text(home, "/btn_Arena/Tickets/Text"), "1/3");
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Rally") + "wait 0.5\ndump DIR/rally.json\nquit\n"), 0);
  const json rally = Dump("rally.json");
  EXPECT_EQ(rally["activeScene"], "demo");
  EXPECT_EQ(Text(rally, "TipsAd/Card/TitleBand/Title"), "Not enough tickets");
  // The offer covers the screen: the arena is played in a run of its own.
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Arena") + "frames 1\ndump DIR/arena.json\nquit\n"), 0);
  EXPECT_EQ(Dump("arena.json")["activeScene"], "LoadingScene");
  WithData(
      [](SaveDataCom& s) {
        // The refused rally kept its record; the arena's ticket was written as it was spent, so a
        // quit during the loading scene keeps the spend.
        EXPECT_EQ(s.RallyTimes, 0);
        EXPECT_EQ(s.ArenaTimes, 0);
      },
      false);
}

}  // namespace
