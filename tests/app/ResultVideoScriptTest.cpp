// The result panel's multiplied reward by video, through the runner: level 3 (the first whose
// doubling needs a video) guards its boss with a barrier that covers the line of fire most of the
// time, so a first run aims; the same taps then replay it from the same save, once claimed plainly
// and once by the video button, and the pairs each claim hands the home screen's reward panel are
// compared.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::Aimer;
using app_test::HomeScriptTest;
using nlohmann::json;

constexpr float kAdRate = 3.0f;  // the configuration's LevelPassReward_AdRate

TEST_F(HomeScriptTest, TheVideoClaimOfALevelPastTheFreeOnesPaysTheAdRateTimesThePlainOne) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 3;
        TiliManager::SetTili(TiliManager::kMaxTili);
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  KeepSave();
  const std::string start = StartLevel(home) + "dump DIR/aim.json\n";

  Aimer::Arm();
  ASSERT_EQ(Run(start + "wait 40\ndump DIR/aimed.json\nquit\n"), 0);
  const json aimed = Dump("aimed.json");
  ASSERT_FALSE(Find(aimed, "LevelUpGiveCoinPanel/BG/btn_Double").is_null()) << "won by aiming";
  const std::string win = start + Aimer::Replay() + "wait 10\ndump DIR/won.json\n";

  // Each claim from the same save: the level won again by the same taps, then the button.
  const auto claim = [&](const std::string& button, int videos) {
    RestoreSave();
    NoteHandedRewards();
    engine::LogCapture log;
    EXPECT_EQ(Run(win + Tap(aimed, button) + "wait 12\ndump DIR/back.json\nquit\n"), 0);
    const json won = Dump("won.json");
    EXPECT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the replay wins as well";
    EXPECT_EQ(Dump("back.json")["activeScene"], "demo");
    EXPECT_EQ(log.Contains("video 给予奖励"), videos > 0);
    // The home start hands over the last level's kept pair.
    const auto handed = HandedRewards();
    EXPECT_EQ(handed.size(), 1u);
    WithData(
        [videos](SaveDataCom& s) {
          EXPECT_EQ(s.shootingLevel, 4);
          EXPECT_EQ(s.WatchAdTimes, videos);
        },
        false);
    return handed.empty() ? std::pair<int, double>{-1, -1} : handed.front();
  };
  const auto plain = claim("BG/btn_Get", 0);
  const auto doubled = claim("BG/btn_Double", 1);
  ASSERT_GT(plain.second, 0);
  EXPECT_NEAR(doubled.second, kAdRate * plain.second, 1e-4 * plain.second);
  EXPECT_EQ(doubled.first, static_cast<int>(kAdRate * static_cast<float>(plain.first)));
}

}  // namespace
