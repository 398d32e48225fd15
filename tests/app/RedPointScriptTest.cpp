// The home screen's red points across a new day, through the runner: the sign-in point of a save
// last signed in on an earlier calendar day, the daily missions claimed yesterday starting again
// (so five merges today light the task point), and a day that begins while the game is open.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// Five merges in a row, each onto the next space: 0+0, 1+1, 2+2, 3+3, 4+4.
const std::vector<int> kChain = {0, 0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1};

// Every --now of this file is a local time at +01:00.
engine::DateTime At(const std::string& iso) { return app_test::LocalTime(iso); }

class RedPointScriptTest : public HomeScriptTest {
 protected:
  // A player past the guide with nothing else waiting: the board is the chain above and the gun
  // levels it makes are already known, so no unlock panel comes between the merges. It quit just
  // before `now`, so no offline income waits to cover the menu.
  static void Player(SaveDataCom& s, const std::string& signedIn, const std::string& now) {
    app_test::PastTheGuide(s);
    s.PlayerLevel = 9;
    s.MaxGunLevel = 10;
    s.SpaceUseList = kChain;
    s.LastSignInDay = At(signedIn);
    s.LastOpenGameTime = At(signedIn);
    s.LastQuitGameTime = At(now).AddSeconds(-10);
    TiliManager::SetTili(50);
  }
  int RunAt(const std::string& script, const std::string& now) {
    return Run(script, {"--now", now, "--set", "ads.videoFill=off"});
  }
  static bool Lit(const json& dump, const std::string& button) {
    return !Find(dump, "/" + button + "/RedPoint").is_null();
  }
  // The side menu is open: its store button shows, with the point of gun level 10 (above 6).
  static bool MenuOpen(const json& dump) { return Lit(dump, "btn_Shop"); }
  // The side menu opened, so that its buttons' points are on screen.
  std::string OpenMenu(const json& home) const { return Tap(home, "/btn_Menu") + "wait 0.5\n"; }
  std::string Merges(const json& home, int from, int to) const {
    std::string out;
    for (int i = from; i < to; ++i) out += Drag(home, "/Board/" + std::to_string(i), "/Board/" + std::to_string(i + 1));
    return out;
  }
  // Where the buttons and spaces stand, from a first run on the same kind of save.
  json Layout() {
    WithData([](SaveDataCom& s) { Player(s, "2026-12-18T09:00:00+01:00", "2026-12-18T10:00:00+01:00"); }, true);
    EXPECT_EQ(RunAt("wait 5\ndump DIR/layout.json\nquit\n", "2026-12-18T10:00:00+01:00"), 0);
    json home = Dump("layout.json");
    EXPECT_FALSE(Find(home, "/btn_Menu").is_null());
    EXPECT_FALSE(Find(home, "/Board/5").is_null());
    return home;
  }
};

TEST_F(RedPointScriptTest, TheSignInPointShowsOnALaterCalendarDayOnly) {
  const json home = Layout();
  struct Case {
    const char* what;
    const char* signedIn;
    const char* now;
    bool lit;
  };
  const Case cases[] = {
      {"the same day, hours later", "2026-12-18T08:00:00+01:00", "2026-12-18T23:30:00+01:00", false},
      {"just past midnight", "2026-12-18T23:50:00+01:00", "2026-12-19T00:10:00+01:00", true},
      {"the 30th, then the 1st of the next month", "2026-11-30T12:00:00+01:00", "2026-12-01T09:00:00+01:00", true},
      {"over the year's end", "2026-12-31T20:00:00+01:00", "2027-01-01T08:00:00+01:00", true},
      {"a clock set back a day", "2026-12-19T09:00:00+01:00", "2026-12-18T09:00:00+01:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithData([&](SaveDataCom& s) { Player(s, c.signedIn, c.now); }, true);
    ASSERT_EQ(RunAt("wait 5\ndump DIR/closed.json\n" + OpenMenu(home) + "dump DIR/open.json\nquit\n", c.now), 0);
    const json closed = Dump("closed.json"), open = Dump("open.json");
    EXPECT_EQ(Lit(closed, "btn_Menu"), c.lit);
    EXPECT_EQ(Lit(open, "btn_SignIn"), c.lit);
    // Nothing else waits: no mission, no VIP level.
    EXPECT_FALSE(Lit(open, "btn_Mission"));
    EXPECT_FALSE(Lit(open, "btn_VIP"));
    ASSERT_TRUE(MenuOpen(open));
  }
}

TEST_F(RedPointScriptTest, MissionsClaimedYesterdayStartAgainSoTodaysMergesLightTheTaskPoint) {
  const json home = Layout();
  struct Case {
    const char* what;
    const char* now;
    bool newDay;
  };
  const Case cases[] = {
      {"the next morning", "2026-12-19T08:00:00+01:00", true},
      {"later the same day", "2026-12-18T23:00:00+01:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithData(
        [&](SaveDataCom& s) {
          // Signed in on the day of --now: only the missions speak.
          Player(s, std::string(c.now).substr(0, 10) + "T00:30:00+01:00", c.now);
          s.LastOpenGameTime = At("2026-12-18T20:00:00+01:00");
          s.MergeTimes = 5;
          s.HaveGetMergeReward = true;
          s.LastGetMergeRewardDay = At("2026-12-18T20:00:00+01:00");
          s.WatchAdTimes = 3;
          s.HaveGetWatchAdReward = true;
          s.LastGetVideoRewardDay = At("2026-12-18T20:10:00+01:00");
        },
        true);
    ASSERT_EQ(RunAt("wait 5\n" + OpenMenu(home) + "dump DIR/start.json\n" + Merges(home, 0, 4) +
                        "dump DIR/four.json\n" + Merges(home, 4, 5) + "dump DIR/five.json\nquit\n",
                    c.now),
              0);
    const json start = Dump("start.json"), four = Dump("four.json"), five = Dump("five.json");
    for (const json* d : {&start, &four, &five}) ASSERT_TRUE(MenuOpen(*d));
    EXPECT_FALSE(Lit(start, "btn_Mission"));
    EXPECT_FALSE(Lit(start, "btn_Menu"));
    EXPECT_FALSE(Lit(four, "btn_Mission"));
    // The fifth merge of a new day is the merge mission done and not yet claimed.
    EXPECT_EQ(Lit(five, "btn_Mission"), c.newDay);
    EXPECT_EQ(Lit(five, "btn_Menu"), c.newDay);
    EXPECT_FALSE(Lit(five, "btn_SignIn"));
    WithData(
        [&](SaveDataCom& s) {
          ASSERT_TRUE(s.SpaceUseList);
          EXPECT_EQ((*s.SpaceUseList)[5], 5) << "the five merges were made";
          EXPECT_EQ(s.MergeTimes, 5);
          EXPECT_EQ(s.HaveGetMergeReward, !c.newDay);
          EXPECT_EQ(s.WatchAdTimes, c.newDay ? 0 : 3);
          EXPECT_EQ(s.HaveGetWatchAdReward, !c.newDay);
        },
        false);
  }
}

TEST_F(RedPointScriptTest, ADayThatBeginsDuringPlayLightsTheSignInPointAtTheNextCheck) {
  const json home = Layout();
  WithData([](SaveDataCom& s) { Player(s, "2026-12-18T10:00:00+01:00", "2026-12-18T23:59:50+01:00"); }, true);
  // The home screen is up at about 23:59:55; a minute later it is the 19th, and a merge asks the
  // home screen to look at its red points again.
  ASSERT_EQ(RunAt("wait 5\n" + OpenMenu(home) + "dump DIR/before.json\nwait 60\n" + Merges(home, 0, 1) +
                      "dump DIR/after.json\nquit\n",
                  "2026-12-18T23:59:50+01:00"),
            0);
  const json before = Dump("before.json"), after = Dump("after.json");
  ASSERT_TRUE(MenuOpen(before));
  ASSERT_TRUE(MenuOpen(after));
  ASSERT_EQ(before["now"].get<std::string>().substr(0, 10), "2026-12-18");
  ASSERT_EQ(after["now"].get<std::string>().substr(0, 10), "2026-12-19");
  EXPECT_FALSE(Lit(before, "btn_SignIn"));
  EXPECT_FALSE(Lit(before, "btn_Menu"));
  EXPECT_TRUE(Lit(after, "btn_SignIn"));
  EXPECT_TRUE(Lit(after, "btn_Menu"));
}

}  // namespace
