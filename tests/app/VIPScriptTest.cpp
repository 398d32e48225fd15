// The VIP panel played through the runner: the VIP button opens it; videos watched there raise
// the level at 2, 5, 9, ... videos up to the top level and past it, each level paying its
// diamonds through the reward panel; the VIP button's red point lights while saved videos pay
// for a level below the top and clears when the panel takes them; and the longest paid absence
// grows with the level: 10 hours away pay 9000 s at level 0 and 12600 s at level 2.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

constexpr const char* kNow = "2027-03-10T12:00:00+01:00";
constexpr const char* kPanel = "/VIPPanel/Card/";
using app_test::kShortVideos;
// Guns 0, 1 and 2 earn this many coins a second.
constexpr double kRevenue = 20 + 40 + 81.4;

engine::DateTime Now() { return app_test::LocalTime(kNow); }

class VIPScriptTest : public HomeScriptTest {
 protected:
  json home, panel;

  // A player past the guide at a VIP level, signed in today, last seen `away` seconds ago.
  void Player(int level, int videos, double away = 10) {
    WithData(
        [&](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          s.VIPLevel = level;
          s.RewardAdTimes = videos;
          s.LastSignInDay = Now();
          s.SpaceUseList = std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
          s.LastOpenGameTime = Now().AddSeconds(-away);
          s.LastQuitGameTime = Now().AddSeconds(-away);
        },
        true);
  }
  int RunNow(const std::string& script) {
    std::vector<std::string> extra = kShortVideos;
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
  std::string Open() const { return "wait 5\ndump DIR/home.json\n" + Tap(home, "/btn_VIP") + "wait 1\n"; }
  void SetUp() override {
    HomeScriptTest::SetUp();
    Player(0, 0);
    ASSERT_EQ(RunNow("wait 5\ndump DIR/home.json\nquit\n"), 0);
    home = Dump("home.json");
    ASSERT_FALSE(Find(home, "/btn_VIP").is_null());
    Player(0, 0);
    ASSERT_EQ(RunNow(Open() + "dump DIR/panel.json\nquit\n"), 0);
    panel = Dump("panel.json");
    ASSERT_FALSE(Find(panel, std::string(kPanel) + "btn_AD").is_null());
  }
  std::string Field(const json& dump, const std::string& name) const { return Text(dump, std::string(kPanel) + name); }
  static bool Lit(const json& dump) { return !Find(dump, "/btn_VIP/RedPoint").is_null(); }
};

TEST_F(VIPScriptTest, VideosRaiseTheLevelToTheTopAndPastItEachLevelPayingItsDiamonds) {
  struct Row {
    int videos;
    const char* level;
    const char* next;
    const char* progress;
  };
  // Level L to L + 1 costs L + 2 videos: levels at 2, 5, 9, 14, 20, 27, 35, 44, 54, 65 and 77.
  const Row rows[] = {{1, "0", "1", "1/2"},   {2, "1", "2", "0/3"},   {4, "1", "2", "2/3"},    {5, "2", "3", "0/4"},
                      {9, "3", "4", "0/5"},   {14, "4", "5", "0/6"},  {54, "9", "10", "0/11"}, {64, "9", "10", "10/11"},
                      {65, "10", "∞", "-/-"}, {76, "10", "∞", "-/-"}, {77, "11", "∞", "-/-"}};
  Player(0, 0);
  std::string script = Open() + "dump DIR/v0.json\n";
  int watched = 0;
  for (const Row& r : rows) {
    for (; watched < r.videos; ++watched) script += Tap(panel, std::string(kPanel) + "btn_AD") + "wait 1.2\n";
    script += "dump DIR/v" + std::to_string(r.videos) + ".json\n";
  }
  ASSERT_EQ(RunNow(script + "wait 3\ndump DIR/end.json\nquit\n"), 0);
  const json start = Dump("v0.json");
  // The ring round the next level blinks while the panel is open.
  const json ring = Find(start, std::string(kPanel) + "Glow");
  ASSERT_FALSE(ring.is_null());
  EXPECT_TRUE(ring["twinkle"]["blinking"].get<bool>());
  const double alpha = ring["twinkle"]["alpha"].get<double>();
  EXPECT_TRUE(alpha >= 0 && alpha <= 1) << alpha;
  EXPECT_EQ(Field(start, "CurrentBadge/text_CurrentLv"), "0");
  EXPECT_EQ(Field(start, "slider_Process/text_Process"), "0/2");
  EXPECT_EQ(Field(start, "OfflineRow/text_OfflineTime"), "150minute");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.videos);
    const json d = Dump("v" + std::to_string(r.videos) + ".json");
    EXPECT_EQ(Field(d, "CurrentBadge/text_CurrentLv"), r.level);
    EXPECT_EQ(Field(d, "NextBadge/text_NextLv"), r.next);
    EXPECT_EQ(Field(d, "slider_Process/text_Process"), r.progress);
  }
  const json top = Dump("v65.json");
  EXPECT_EQ(Field(top, "DiamondRow/text_DiamondCount"), "--");
  EXPECT_EQ(Field(top, "IncomeRow/text_GoldRace"), "+200%");
  EXPECT_EQ(Field(top, "IncomeRow/text_GoldRaceNext"), "");
  EXPECT_EQ(Field(top, "OfflineRow/text_OfflineTime"), "450minute");
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.VIPLevel, 11);
  EXPECT_EQ(s.RewardAdTimes, 0);
  // 4 x (1 + 2 + ... + 11) diamonds, each level's through the reward panel.
  EXPECT_EQ(s.DiamondNum, 264);
  EXPECT_EQ(Text(Dump("end.json"), "StatusBar/text_Diamond"), "264");
  EXPECT_NEAR(s.income, 1 + 11 * 0.2, 1e-4);
  EXPECT_GE(s.WatchAdTimes, 77);
}

TEST_F(VIPScriptTest, TheRedPointShowsWhileSavedVideosPayForALevelBelowTheTop) {
  struct Case {
    int level, videos;
    bool lit;
    int levelAfter;
    int diamonds;
  };
  const Case cases[] = {{1, 3, true, 2, 8}, {1, 2, false, 1, 0}, {0, 5, true, 2, 12}, {10, 12, false, 11, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.videos));
    Player(c.level, c.videos);
    ASSERT_EQ(RunNow(Open() + "dump DIR/open.json\n" + Tap(panel, std::string(kPanel) + "btn_Close") +
                     "wait 3\ndump DIR/closed.json\nquit\n"),
              0);
    EXPECT_EQ(Lit(Dump("home.json")), c.lit);
    EXPECT_FALSE(Lit(Dump("open.json"))) << "the panel took the videos and the point went out";
    EXPECT_FALSE(Lit(Dump("closed.json")));
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.VIPLevel, c.levelAfter);
    EXPECT_EQ(s.DiamondNum, c.diamonds);
  }
}

TEST_F(VIPScriptTest, TheLongestPaidAbsenceGrowsWithTheLevel) {
  // Ten hours away at level 0: 9000 s are paid, by the shipped bands an hour at 100 %, 80 % and
  // 60 % each.
  Player(0, 0, 36000);
  ASSERT_EQ(RunNow("wait 6\ndump DIR/before.json\nquit\n"), 0);
  const double before = Economy(Dump("before.json"))["offlineMoney"].get<double>();
  EXPECT_NEAR(before, 3600 * (1 + 0.8 + 0.6) * kRevenue, 0.001 * before);

  // Five videos in the VIP panel make level 2, whose offline row shows 210 minutes.
  Player(0, 0);
  std::string script = Open();
  for (int i = 0; i < 5; ++i) script += Tap(panel, std::string(kPanel) + "btn_AD") + "wait 1.2\n";
  ASSERT_EQ(RunNow(script + "dump DIR/level2.json\nquit\n"), 0);
  EXPECT_EQ(Field(Dump("level2.json"), "OfflineRow/text_OfflineTime"), "210minute");
  ASSERT_EQ(Saved().VIPLevel, 2);

  // Ten hours away again: 9000 + 2 x 30 x 60 = 12600 s, the last 3600 s at the 40 % band.
  WithData(
      [](SaveDataCom& s) {
        s.LastQuitGameTime = Now().AddSeconds(-36000);
        s.LastOpenGameTime = Now().AddSeconds(-36000);
      },
      true);
  ASSERT_EQ(RunNow("wait 6\ndump DIR/after.json\nquit\n"), 0);
  const double after = Economy(Dump("after.json"))["offlineMoney"].get<double>();
  EXPECT_NEAR(after, 3600 * (1 + 0.8 + 0.6 + 0.4) * kRevenue, 0.001 * after);
  EXPECT_FALSE(Find(Dump("after.json"), "/OfflinePanel/Card/btn_Close").is_null()) << "the offline panel shows it";
}

}  // namespace
