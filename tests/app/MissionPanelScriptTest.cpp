// The missions panel played through the runner: five merges and three videos fill the daily
// missions, each paid once on its calendar day (a second tap, a later opening, a clock set back
// pay nothing; the next day, also past a month's end, starts them again); achievements count the
// guns of their level that merges and buys bring, lead the list once done and are claimed from the
// top in order, each once; the task and menu red points go out when nothing is left to claim.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

constexpr const char* kDay = "2026-12-18T10:00:00+01:00";
using app_test::kNoVideo;
using app_test::kShortVideos;
const std::string kDaily = "/MissionPanel/Card/DailyPanel/";
const std::string kList = "/MissionPanel/Card/AchievementPanel/Content/";
// Ten level-1 guns in pairs on spaces 0 to 9.
const std::vector<int> kPairs = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6};

class MissionPanelScriptTest : public HomeScriptTest {
 protected:
  // Past the guide at player and gun level 10 with `board`, last seen at `seen`; `edit` changes
  // the save further.
  template <class F>
  void Player(const std::vector<int>& board, const std::string& seen, F edit) {
    WithData(
        [&](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          const engine::DateTime at = engine::DateTime::Parse(seen).value_or(engine::DateTime());
          s.PlayerLevel = 10;
          s.MaxGunLevel = 10;
          s.CoinsNum = 100;
          s.DiamondNum = 10;
          s.SpaceUseList = board;
          s.LastQuitGameTime = at;
          s.LastOpenGameTime = at;
          s.LastSignInDay = at;
          edit(s);
          TiliManager::SetTili(50);
        },
        true);
  }
  void Player(const std::vector<int>& board = kPairs, const std::string& seen = kDay) {
    Player(board, seen, [](SaveDataCom&) {});
  }
  int RunAt(const std::string& script, const std::string& now, std::vector<std::string> extra = kShortVideos) {
    extra.insert(extra.end(), {"--now", now});
    return Run(script, extra);
  }
  // The places of the buttons, from the home screen, its side menu and the open panel.
  void Places() {
    Player();
    ASSERT_EQ(RunAt("wait 6\ndump DIR/home.json\n" + std::string("quit\n"), kDay), 0);
    home = Dump("home.json");
    Player();
    ASSERT_EQ(RunAt("wait 6\n" + Tap(home, "/btn_Menu") + "wait 0.5\ndump DIR/menu.json\nquit\n", kDay), 0);
    menu = Dump("menu.json");
    open = Tap(home, "/btn_Menu") + "wait 0.5\n" + Tap(menu, "/SideMenu/btn_Mission") + "wait 1\n";
    Player();
    ASSERT_EQ(RunAt("wait 6\n" + open + "dump DIR/panel.json\nquit\n", kDay), 0);
    panel = Dump("panel.json");
    getMerge = Tap(panel, kDaily + "ComposeItem/Get");
    getVideo = Tap(panel, kDaily + "VideoItem/Get");
    close = Tap(panel, "/MissionPanel/Card/btn_Close");
  }
  // Five merges on the pairs.
  std::string Merges() const {
    std::string out;
    for (int k = 0; k < 10; k += 2) out += Drag(home, "/Board/" + std::to_string(k), "/Board/" + std::to_string(k + 1));
    return out;
  }
  // The save `s` of a player last seen just now at `now` (no offline income to collect first).
  static SaveDataCom Back(SaveDataCom s, const std::string& now) {
    const engine::DateTime at = engine::DateTime::Parse(now).value_or(engine::DateTime());
    s.LastQuitGameTime = at;
    s.LastOpenGameTime = at;
    s.LastSignInDay = at;
    return s;
  }
  static bool Shown(const json& dump, const std::string& suffix) { return !Find(dump, suffix).is_null(); }

  json home, menu, panel;
  std::string open, getMerge, getVideo, close;
  const std::string achievements = "tap 780 275\nwait 0.6\n";
};

TEST_F(MissionPanelScriptTest, DailyMissionsFillWithMergesAndVideosAndPayOnceACalendarDay) {
  Places();
  // A video watched from the speed panel counts for the video mission.
  Player();
  ASSERT_EQ(RunAt("wait 6\n" + Tap(home, "/btn_Double") + "wait 1\ndump DIR/speed.json\nquit\n", kDay), 0);
  const std::string video = Tap(Dump("speed.json"), "/SpeedPanel/Card/btn_Ad") + "wait 2\n";

  Player(kPairs, kDay, [](SaveDataCom& s) { s.WatchAdTimes = 2; });
  ASSERT_EQ(RunAt("wait 6\n" + Merges() + Tap(home, "/btn_Double") + "wait 1\n" + video + "dump DIR/done.json\n" +
                      open + "dump DIR/full.json\n" + getMerge + "frames 2\n" + getMerge + getVideo + "frames 2\n" +
                      getVideo + "wait 0.5\ndump DIR/claimed.json\n" + close + "wait 1\ndump DIR/home2.json\nquit\n",
                  kDay),
            0);
  const json done = Dump("done.json"), full = Dump("full.json"), claimed = Dump("claimed.json");
  // Done before the panel opened: the task and menu points show.
  EXPECT_TRUE(Shown(done, "/btn_Menu/RedPoint"));
  EXPECT_EQ(Text(full, kDaily + "ComposeItem/Percent"), "(5/5)");
  EXPECT_EQ(Text(full, kDaily + "VideoItem/Percent"), "(3/3)");
  EXPECT_TRUE(Shown(full, "/MissionPanel/Card/btn_Daily/RedPoint"));
  EXPECT_TRUE(Shown(claimed, kDaily + "ComposeItem/HaveGet"));
  EXPECT_TRUE(Shown(claimed, kDaily + "VideoItem/HaveGet"));
  EXPECT_FALSE(Shown(claimed, kDaily + "ComposeItem/Get"));
  EXPECT_FALSE(Shown(claimed, "/MissionPanel/Card/btn_Daily/RedPoint"));
  EXPECT_FALSE(Shown(Dump("home2.json"), "/btn_Menu/RedPoint")) << "nothing left to claim";
  SaveDataCom s = Saved();
  EXPECT_EQ(s.DiamondNum, 10 + 5) << "the video mission paid once";
  EXPECT_TRUE(s.HaveGetMergeReward);
  EXPECT_TRUE(s.HaveGetWatchAdReward);
  const double coins = s.CoinsNum;
  EXPECT_GE(coins, 20000);
  EXPECT_LT(coins, 40000) << "the merge mission paid once";
  // The merges made five level-2 guns: the level-2 achievement counts them.
  ASSERT_TRUE(s.AchievementNumList);
  EXPECT_EQ((*s.AchievementNumList)[1], 5);

  // Later the same day, then with the clock set back a day: received, nothing more to take.
  const SaveDataCom after = s;
  for (const char* now : {"2026-12-18T22:00:00+01:00", "2026-12-17T09:00:00+01:00"}) {
    SCOPED_TRACE(now);
    WithData([&](SaveDataCom& saved) { saved = Back(after, now); }, true);
    ASSERT_EQ(RunAt("wait 6\n" + open + "dump DIR/again.json\n" + getMerge + getVideo + "wait 0.5\nquit\n", now), 0);
    const json again = Dump("again.json");
    EXPECT_TRUE(Shown(again, kDaily + "ComposeItem/HaveGet"));
    EXPECT_FALSE(Shown(again, kDaily + "ComposeItem/Get"));
    EXPECT_EQ(Text(again, kDaily + "ComposeItem/Percent"), "(5/5)");
    const SaveDataCom t = Saved();
    EXPECT_EQ(t.DiamondNum, after.DiamondNum);
    EXPECT_LT(t.CoinsNum, after.CoinsNum + 20000);
  }

  // The next day the missions start again and pay again, once.
  WithData(
      [&](SaveDataCom& saved) {
        saved = Back(after, "2026-12-19T09:00:00+01:00");
        saved.SpaceUseList = kPairs;
      },
      true);
  ASSERT_EQ(RunAt("wait 6\n" + open + "dump DIR/fresh.json\n" + close + "wait 1\n" + Merges() + open + getMerge +
                      "frames 2\n" + getMerge + "wait 0.5\nquit\n",
                  "2026-12-19T09:00:00+01:00"),
            0);
  const json fresh = Dump("fresh.json");
  EXPECT_EQ(Text(fresh, kDaily + "ComposeItem/Percent"), "(0/5)");
  EXPECT_EQ(Text(fresh, kDaily + "VideoItem/Percent"), "(0/3)");
  EXPECT_TRUE(Shown(fresh, kDaily + "ComposeItem/Get"));
  s = Saved();
  EXPECT_GE(s.CoinsNum, after.CoinsNum + 20000);
  EXPECT_LT(s.CoinsNum, after.CoinsNum + 40000);
  EXPECT_EQ(s.DiamondNum, after.DiamondNum);
}

TEST_F(MissionPanelScriptTest, AClaimOnTheLastDayOfAMonthStartsAgainOnTheFirstOfTheNext) {
  Places();
  struct Case {
    const char* claimed;
    const char* now;
    bool again;
  };
  for (const Case& c : {Case{"2027-01-31T20:00:00+01:00", "2027-02-01T08:00:00+01:00", true},
                        Case{"2026-12-31T20:00:00+01:00", "2027-01-01T08:00:00+01:00", true},
                        Case{"2027-01-31T08:00:00+01:00", "2027-01-31T23:00:00+01:00", false}}) {
    SCOPED_TRACE(std::string(c.claimed) + " then " + c.now);
    Player(kPairs, c.now, [&](SaveDataCom& s) {
      s.MergeTimes = 5;
      s.HaveGetMergeReward = true;
      s.LastGetMergeRewardDay = engine::DateTime::Parse(c.claimed).value_or(engine::DateTime());
    });
    ASSERT_EQ(RunAt("wait 6\n" + open + "dump DIR/open.json\nquit\n", c.now), 0);
    const json shown = Dump("open.json");
    EXPECT_EQ(Shown(shown, kDaily + "ComposeItem/Get"), c.again);
    EXPECT_EQ(Shown(shown, kDaily + "ComposeItem/HaveGet"), !c.again);
    EXPECT_EQ(Text(shown, kDaily + "ComposeItem/Percent"), c.again ? "(0/5)" : "(5/5)");
  }
}

TEST_F(MissionPanelScriptTest, AchievementsLeadWhenDoneAndAreClaimedFromTheTopInOrderOnce) {
  Places();
  // Levels 1 to 3 done, level 4 one gun short (the buy button's next gun makes it), level 6
  // claimed before.
  auto player = [this] {
    Player({0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1}, kDay, [](SaveDataCom& s) {
      s.AchievementNumList = std::vector<int>(46, 0);
      s.AchievementGetList = std::vector<int>(46, 0);
      for (int level : {0, 1, 2, 5}) (*s.AchievementNumList)[static_cast<size_t>(level)] = 30;
      (*s.AchievementNumList)[3] = 29;
      (*s.AchievementGetList)[5] = 1;
      s.CoinsNum = 100;
    });
  };
  player();
  ASSERT_EQ(RunAt("wait 6\n" + open + achievements + "dump DIR/list.json\nquit\n", kDay), 0);
  const json list = Dump("list.json");
  // Shown from the top: the three done rows in their order, then the rest from level 4.
  const int order[] = {0, 1, 2, 3, 4, 6};
  for (int k = 0; k < 6; ++k) {
    const json row = Find(list, kList + std::to_string(order[k]));
    ASSERT_FALSE(row.is_null()) << "row " << order[k];
    EXPECT_NEAR(row["rect"]["y"].get<double>(), Find(list, kList + "0")["rect"]["y"].get<double>() + 230 * k, 1);
  }
  EXPECT_EQ(Text(list, kList + "0/Slider/PercentText"), "(30/30)");
  EXPECT_EQ(Text(list, kList + "3/Slider/PercentText"), "(29/30)");
  EXPECT_TRUE(Shown(list, "/MissionPanel/Card/btn_Achievement/RedPoint"));
  const std::string top = Tap(list, kList + "0/GetButton");

  // Claimed three times at the top (twice each tap): levels 1, 2 and 3 pay 7, 9 and 11 diamonds.
  player();
  ASSERT_EQ(RunAt("wait 6\n" + open + achievements + top + "frames 2\n" + top + "wait 0.5\n" + top + "wait 0.5\n" +
                      top + "wait 0.5\n" + top + "wait 0.5\ndump DIR/claimed.json\n" + close +
                      "wait 1\ndump DIR/home.json\n" + "quit\n",
                  kDay),
            0);
  const json claimed = Dump("claimed.json");
  SaveDataCom s = Saved();
  EXPECT_EQ(s.DiamondNum, 10 + 7 + 9 + 11);
  for (int i : {0, 1, 2, 5}) EXPECT_EQ((*s.AchievementGetList)[static_cast<size_t>(i)], 1) << i;
  EXPECT_EQ((*s.AchievementGetList)[3], 0);
  EXPECT_EQ(Find(claimed, kList + "3")["rect"]["y"], Find(list, kList + "0")["rect"]["y"]) << "level 4 leads now";
  EXPECT_FALSE(Shown(claimed, "/MissionPanel/Card/btn_Achievement/RedPoint"));
  EXPECT_FALSE(Shown(Dump("home.json"), "/btn_Menu/RedPoint"));

  // A level-4 gun bought in the store completes its achievement: at gun level 5 the store opens
  // on the first rows, where level 4 sells for coins. The shop leaves the side menu out, so the
  // task button is tapped straight after the store's close.
  auto buyer = [&] {
    player();
    WithData(
        [](SaveDataCom& saved) {
          saved.MaxGunLevel = 5;
          saved.CoinsNum = 30000;
          for (size_t i : {0, 1, 2}) (*saved.AchievementGetList)[i] = 1;  // claimed as above
        },
        true);
  };
  const std::string store = Tap(home, "/btn_Menu") + "wait 0.5\n" + Tap(menu, "/SideMenu/btn_Shop") + "wait 1\n";
  buyer();
  ASSERT_EQ(RunAt("wait 6\n" + store + "dump DIR/store.json\nquit\n", kDay, kNoVideo), 0);
  const std::string buy = Tap(Dump("store.json"), "/StorePanel/Card/WeaponPanel/Content/3/BuyButton");
  buyer();
  ASSERT_EQ(RunAt("wait 6\n" + store + buy + "wait 0.5\n" + Tap(Dump("store.json"), "/StorePanel/Card/btn_Close") +
                      "wait 1\n" + Tap(menu, "/SideMenu/btn_Mission") + "wait 1\n" + achievements +
                      "dump DIR/bought.json\nquit\n",
                  kDay, kNoVideo),
            0);
  s = Saved();
  EXPECT_EQ((*s.AchievementNumList)[3], 30);
  const json bought = Dump("bought.json");
  EXPECT_EQ(Text(bought, kList + "3/Slider/PercentText"), "(30/30)");
  EXPECT_EQ(Find(bought, kList + "3")["rect"]["y"], Find(list, kList + "0")["rect"]["y"]) << "done, it leads";
  EXPECT_TRUE(Shown(bought, "/MissionPanel/Card/btn_Achievement/RedPoint"));
}

}  // namespace
