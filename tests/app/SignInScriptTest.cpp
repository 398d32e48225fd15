// The sign-in panel played through the runner: the SIGN button of the side menu opens it, a
// sign-in a day for seven days in a row pays the cycle's diamonds through the reward panel and
// wraps, over a month's and a year's end; a set-back clock opens nothing and a missed day keeps
// the cycle; however often the buttons are tapped a day pays once; and the red points of the
// menu and SIGN buttons light on a new day and clear with the sign-in.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "tests/ExpectFaults.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

using app_test::kShortVideos;
// The shipped cycle.
const int kDays[] = {10, 15, 20, 30, 40, 50, 100};
constexpr const char* kPanel = "/SignInPanel/Card/";

engine::DateTime At(const std::string& iso) { return app_test::LocalTime(iso); }

class SignInScriptTest : public HomeScriptTest {
 protected:
  json home, menu, panel;

  // A player past the guide, last signed in at `last` with the cycle at `times`, back from a
  // visit seconds before `now` (no offline income to collect first).
  void Player(const std::string& last, int times, const std::string& now) {
    WithData(
        [&](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          s.LastSignInDay = At(last);
          s.SignInTimes = times;
          s.LastOpenGameTime = At(now).AddSeconds(-10);
          s.LastQuitGameTime = At(now).AddSeconds(-10);
        },
        true);
  }
  // The same player one run later: only the clock of the visit moves.
  void Back(const std::string& now) {
    WithData([&](SaveDataCom& s) { s.LastQuitGameTime = At(now).AddSeconds(-10); }, true);
  }
  int RunAt(const std::string& script, const std::string& now, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", now});
    return Run(script, extra);
  }
  // Where the buttons stand, from a run with the day open.
  void SetUp() override {
    HomeScriptTest::SetUp();
    Player("2027-03-09T12:00:00+01:00", 0, "2027-03-10T12:00:00+01:00");
    ASSERT_EQ(RunAt("wait 5\ndump DIR/home.json\ntap 100 770\nwait 0.5\ndump DIR/menu.json\nquit\n",
                    "2027-03-10T12:00:00+01:00"),
              0);
    home = Dump("home.json");
    menu = Dump("menu.json");
    ASSERT_FALSE(Find(home, "/btn_Menu").is_null());
    ASSERT_FALSE(Find(menu, "/SideMenu/btn_SignIn").is_null());
    Player("2027-03-09T12:00:00+01:00", 0, "2027-03-10T12:00:00+01:00");
    ASSERT_EQ(RunAt(Open() + "dump DIR/panel.json\nquit\n", "2027-03-10T12:00:00+01:00"), 0);
    panel = Dump("panel.json");
    ASSERT_FALSE(Find(panel, std::string(kPanel) + "btn_SignIn").is_null());
  }
  // The menu opened, its red points dumped, then SIGN tapped.
  std::string Open() const {
    return "wait 5\ndump DIR/home.json\n" + Tap(home, "/btn_Menu") + "wait 0.5\ndump DIR/menu.json\n" +
           Tap(menu, "/SideMenu/btn_SignIn") + "wait 1\n";
  }
  // A day played: the panel opened and dumped, `taps` on its buttons, the reward waited for, the
  // panel closed and the menu opened again.
  std::string Day(const std::string& taps) const {
    return Open() + "dump DIR/open.json\n" + taps + "wait 3\ndump DIR/paid.json\n" +
           Tap(panel, std::string(kPanel) + "btn_Close") + "wait 1\n" + Tap(home, "/btn_Menu") +
           "wait 0.5\ndump DIR/again.json\nquit\n";
  }
  // Three taps on the sign-in button and one where the video button was.
  std::string Taps() const {
    const std::string sign = Tap(panel, std::string(kPanel) + "btn_SignIn") + "frames 2\n";
    return sign + sign + sign + Tap(panel, std::string(kPanel) + "btn_Double");
  }
  static bool Lit(const json& dump, const std::string& button) {
    return !Find(dump, "/" + button + "/RedPoint").is_null();
  }
  static bool Shows(const json& dump, const std::string& widget) {
    return !Find(dump, std::string(kPanel) + widget).is_null();
  }
  // Day k's "Kuang" frame or "Mask" cover shows.
  static bool Marked(const json& dump, int k, const std::string& mark) {
    return !Find(dump, "/SignInPool/Day" + std::to_string(k + 1) + "/" + mark).is_null();
  }
};

TEST_F(SignInScriptTest, SevenDaysInARowPayTheCycleOverTheMonthsAndTheYearsEndAndTheEighthStartsAgain) {
  const char* days[] = {"2026-12-27", "2026-12-28", "2026-12-29", "2026-12-30",
                        "2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03"};
  Player("2026-12-26T21:00:00+01:00", 0, "2026-12-27T09:00:00+01:00");
  int diamonds = 0;
  for (int d = 0; d < 8; ++d) {
    const std::string now = std::string(days[d]) + (d % 2 ? "T23:50:00+01:00" : "T00:20:00+01:00");
    SCOPED_TRACE(now);
    if (d > 0) Back(now);
    ASSERT_EQ(RunAt(Day(Taps()), now), 0);
    const int row = d % 7;
    const json open = Dump("open.json"), paid = Dump("paid.json"), again = Dump("again.json");
    // The day is open: the points lit, the frame on today's day and the days before it covered.
    EXPECT_TRUE(Lit(Dump("home.json"), "btn_Menu"));
    EXPECT_TRUE(Lit(Dump("menu.json"), "btn_SignIn"));
    EXPECT_TRUE(Shows(open, "btn_SignIn"));
    EXPECT_FALSE(Shows(open, "text_Welcome"));
    EXPECT_TRUE(Marked(open, row, "Kuang"));
    EXPECT_EQ(Marked(open, 0, "Mask"), row > 0);
    EXPECT_FALSE(Marked(open, row, "Mask"));
    EXPECT_EQ(Text(open, "/Day1/DiamondText"), "x10");
    EXPECT_EQ(Text(open, "/Day7/DayText"), "Day 7");
    // Paid once: the day's diamonds, whatever was tapped; the points cleared.
    diamonds += kDays[row];
    EXPECT_EQ(Text(paid, "StatusBar/text_Diamond"), std::to_string(diamonds));
    EXPECT_TRUE(Shows(paid, "text_Welcome"));
    EXPECT_FALSE(Shows(paid, "btn_SignIn"));
    EXPECT_FALSE(Shows(paid, "btn_Double"));
    EXPECT_TRUE(Marked(paid, row, "Mask"));
    EXPECT_FALSE(Lit(paid, "btn_Menu"));
    EXPECT_FALSE(Lit(again, "btn_SignIn"));
    ASSERT_FALSE(Find(again, "/SideMenu/btn_Shop").is_null()) << "the menu is open again";
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.DiamondNum, diamonds);
    EXPECT_EQ(s.SignInTimes, (row + 1) % 7);
    EXPECT_EQ(s.LastSignInDay.ToIsoString().substr(0, 10), days[d]);
  }
  EXPECT_EQ(diamonds, 265 + 10);
}

TEST_F(SignInScriptTest, ASetBackClockOpensNothingAndAMissedDayKeepsTheCycle) {
  const ExpectFaults declared{"SaveDataCom: values out of range were brought into range: SignInTimes"};
  struct Case {
    const char* what;
    const char* last;
    int times;
    const char* now;
    int pays;  // 0: the day is closed
    int next;
  };
  const Case cases[] = {
      {"the last of February, then the first of March", "2027-02-28T20:00:00+01:00", 3, "2027-03-01T09:00:00+01:00", 30,
       4},
      {"the clock set back a day", "2027-03-10T12:00:00+01:00", 2, "2027-03-09T12:00:00+01:00", 0, 2},
      {"the clock set back a month to a later day", "2027-03-10T12:00:00+01:00", 2, "2027-02-20T12:00:00+01:00", 0, 2},
      {"back on the day of the last sign-in", "2027-03-10T08:00:00+01:00", 2, "2027-03-10T23:00:00+01:00", 0, 2},
      {"a day missed", "2027-03-10T12:00:00+01:00", 2, "2027-03-12T09:00:00+01:00", 20, 3},
      {"a cycle position out of range", "2027-03-10T12:00:00+01:00", 35, "2027-03-11T09:00:00+01:00", 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player(c.last, c.times, c.now);
    ASSERT_EQ(RunAt(Day(Taps()), c.now), 0);
    const json open = Dump("open.json");
    EXPECT_EQ(Lit(Dump("home.json"), "btn_Menu"), c.pays > 0);
    EXPECT_EQ(Lit(Dump("menu.json"), "btn_SignIn"), c.pays > 0);
    EXPECT_EQ(Shows(open, "btn_SignIn"), c.pays > 0);
    EXPECT_EQ(Shows(open, "text_Welcome"), c.pays == 0);
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.DiamondNum, c.pays);
    EXPECT_EQ(s.SignInTimes, c.next);
    EXPECT_EQ(s.LastSignInDay.ToIsoString().substr(0, 10), std::string(c.pays ? c.now : c.last).substr(0, 10));
    EXPECT_FALSE(Lit(Dump("again.json"), "btn_SignIn"));
  }
}

TEST_F(SignInScriptTest, TheVideoPaysTwiceTheDayOnce) {
  Player("2027-03-09T12:00:00+01:00", 6, "2027-03-10T12:00:00+01:00");
  const std::string video = Tap(panel, std::string(kPanel) + "btn_Double");
  const std::string sign = Tap(panel, std::string(kPanel) + "btn_SignIn");
  // A second tap on the video button while the first plays, then the plain button after it paid.
  ASSERT_EQ(RunAt(Day(video + "frames 2\n" + video + "wait 3\n" + sign), "2027-03-10T12:00:00+01:00", kShortVideos), 0);
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.DiamondNum, 200);
  EXPECT_EQ(s.SignInTimes, 0);
  EXPECT_TRUE(Shows(Dump("paid.json"), "text_Welcome"));
}

}  // namespace
