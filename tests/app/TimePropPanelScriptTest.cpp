// The time-item panel played through the runner: the gift button opens it with three rows of 4,
// 24 and 48 hours of the board's income; a row bought pays its coins through the reward panel for
// its diamonds, twice when bought twice; too few diamonds open the diamond offer; a tap during the
// close buys nothing.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

constexpr const char* kNow = "2026-12-18T10:00:00+01:00";
using app_test::kNoVideo;
const std::string kRows = "/TimePropPanel/Card/PorpPool/Prop";

class TimePropPanelScriptTest : public HomeScriptTest {
 protected:
  // Past the guide at player level 6, three guns earning, `diamonds` diamonds, few coins (no
  // card offer at the start).
  void Player(int diamonds) {
    WithData(
        [diamonds](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          const engine::DateTime now = engine::DateTime::Parse(kNow).value_or(engine::DateTime());
          s.PlayerLevel = 6;
          s.MaxGunLevel = 6;
          s.CoinsNum = 100;
          s.DiamondNum = diamonds;
          s.SpaceUseList = std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
          s.LastQuitGameTime = now;
          s.LastOpenGameTime = now;
          s.LastSignInDay = now;
          TiliManager::SetTili(50);
        },
        true);
  }
  int RunAt(const std::string& script) {
    std::vector<std::string> extra = kNoVideo;
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
  std::string Row(int k) const { return kRows + std::to_string(k + 1); }
};

TEST_F(TimePropPanelScriptTest, TheRowsShowHoursOfIncomeAndEachBuyPaysItsCoinsForItsDiamonds) {
  Player(1000);
  ASSERT_EQ(RunAt("wait 6\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Gift").is_null()) << "the gift button shows from player level 5";
  const std::string open = "wait 6\n" + Tap(home, "/btn_Gift") + "wait 1\n";
  Player(1000);
  ASSERT_EQ(RunAt(open + "dump DIR/open.json\nquit\n"), 0);
  const json shown = Dump("open.json");
  const std::string perSecond = Text(shown, "StatusBar/text_GoldSecond");
  const double income = ComposeGameController::GetDouble(perSecond.substr(0, perSecond.size() - 2));
  ASSERT_GT(income, 0);
  const char* names[] = {"4 hours of income", "24 hours of income", "48 hours of income"};
  const int prices[] = {40, 200, 360};
  const double hours[] = {4, 24, 48};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Text(shown, Row(k) + "/ItemName"), names[k]);
    EXPECT_EQ(Text(shown, Row(k) + "/ItemDesc"), std::string(names[k]) + " at once");
    EXPECT_EQ(Text(shown, Row(k) + "/BuyButton/Text"), std::to_string(prices[k]));
    EXPECT_EQ(Text(shown, Row(k) + "/MoneyIcon/Text"), ComposeGameController::GetString(income * 3600 * hours[k]));
  }

  struct Case {
    const char* what;
    int diamonds;
    std::string taps;
    int spent;
    double paid;  // hours of income
    const char* offer;
  };
  const std::string buy4 = Tap(shown, Row(0) + "/BuyButton"), buy48 = Tap(shown, Row(2) + "/BuyButton");
  const std::string close = Tap(shown, "/TimePropPanel/Card/btn_Close");
  const Case cases[] = {
      {"4 hours", 1000, buy4, 40, 4, ""},
      {"48 hours twice, the panel staying open", 1000, buy48 + "wait 0.5\n" + buy48, 720, 96, ""},
      {"too few diamonds", 300, buy48, 0, 0, "Not enough diamonds"},
      {"taps during the close", 1000, close + "frames 2\n" + buy4 + "frames 2\n" + buy48, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player(c.diamonds);
    ASSERT_EQ(RunAt(open + "dump DIR/before.json\n" + c.taps + "wait 0.5\ndump DIR/asked.json\nwait 3\n" +
                    "dump DIR/after.json\nquit\n"),
              0);
    const json asked = Dump("asked.json");
    EXPECT_EQ(Text(asked, "TipsAd/Card/TitleBand/Title"), *c.offer ? std::string(c.offer) : std::string("<none>"));
    const double gained =
        Economy(Dump("after.json"))["coins"].get<double>() - Economy(Dump("before.json"))["coins"].get<double>();
    // Besides a few seconds of the board's own income on its timer.
    EXPECT_NEAR(gained, income * 3600 * c.paid, income * 3600 * c.paid * 0.001 + income * 8);
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.DiamondNum, c.diamonds - c.spent);
    if (c.paid > 0) {
      EXPECT_DOUBLE_EQ(Scale(Dump("after.json"), "/TimePropPanel/Card/btn_Close"), 1) << "still open";
    }
  }
}

}  // namespace
