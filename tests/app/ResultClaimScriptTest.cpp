// The result panel's multiplied reward through the runner: level 1 is won, then claimed once
// plainly and once multiplied (free below the video level) from the same save; the pair each
// claim hands the home screen's reward panel is compared.
#include <string>
#include <utility>
#include <vector>

#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

std::vector<std::pair<int, double>>& Handed() {
  static std::vector<std::pair<int, double>> rewards;
  return rewards;
}

TEST_F(HomeScriptTest, TheMultipliedClaimPaysTheAdRateTimesThePlainOne) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 1;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  KeepSave();
  const std::string win = StartLevel(home) + CentreShots(150) + "wait 10\n";
  ASSERT_EQ(Run(win + "dump DIR/won.json\nquit\n"), 0);
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Double").is_null()) << "the result panel and its doubling";

  // Each claim goes home; the one pair with something in it that the home screen hands over is
  // the level's.
  const auto claim = [&](const std::string& taps) {
    RestoreSave();
    Handed().clear();
    ComEventCenter::AddListener(
        ComEventTypeEnum::addRewardParPanel,
        CallBack<int, double>(+[](int diamonds, double coins) { Handed().emplace_back(diamonds, coins); }));
    EXPECT_EQ(Run(win + taps + "wait 8\ndump DIR/back.json\nquit\n"), 0);
    EXPECT_EQ(Dump("back.json")["activeScene"], "demo");
    std::erase_if(Handed(), [](const auto& r) { return r.first == 0 && r.second == 0; });
    EXPECT_EQ(Handed().size(), 1u);
    WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 2); }, false);
    return Handed().empty() ? std::pair<int, double>{-1, -1} : Handed().front();
  };
  const auto plain = claim(Tap(won, "BG/btn_Get"));
  const auto doubled = claim(Tap(won, "BG/btn_Double"));
  ASSERT_GT(plain.second, 0);
  EXPECT_NEAR(doubled.second, 3.0 * plain.second, 1e-4 * plain.second) << "LevelPassReward_AdRate is 3";
  EXPECT_EQ(doubled.first, 3 * plain.first);
}

}  // namespace
