// The result panel's multiplied reward through the runner: level 1 is won, then claimed once
// plainly and once multiplied (free below the video level) from the same save; the pair each
// claim hands the home screen's reward panel is compared.
#include <string>
#include <utility>
#include <vector>

#include "foundation/SaveDataCom.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;

TEST_F(HomeScriptTest, TheMultipliedClaimPaysTheAdRateTimesThePlainOne) {
  nlohmann::json home, won;
  const std::string win = WinLevelOne(home, won);
  ASSERT_FALSE(HasFailure());

  // Each claim goes home; the one pair with something in it that the home screen hands over is
  // the level's.
  const auto claim = [&](const std::string& taps) {
    RestoreSave();
    NoteHandedRewards();
    EXPECT_EQ(Run(win + taps + "wait 8\ndump DIR/back.json\nquit\n"), 0);
    EXPECT_EQ(Dump("back.json")["activeScene"], "demo");
    const auto handed = HandedRewards();
    EXPECT_EQ(handed.size(), 1u);
    WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 2); }, false);
    return handed.empty() ? std::pair<int, double>{-1, -1} : handed.front();
  };
  const auto plain = claim(Tap(won, "BG/btn_Get"));
  const auto doubled = claim(Tap(won, "BG/btn_Double"));
  ASSERT_GT(plain.second, 0);
  EXPECT_NEAR(doubled.second, 3.0 * plain.second, 1e-4 * plain.second) << "LevelPassReward_AdRate is 3";
  EXPECT_EQ(doubled.first, 3 * plain.first);
}

}  // namespace
