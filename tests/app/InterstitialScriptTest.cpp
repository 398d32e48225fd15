// The interstitial on the way home from a won level, through the runner: the claim's date parts
// are each compared with those of the last interstitial on their own. From the last one at
// 10:59:59 on 31 January, a claim on 1 February just after midnight is held back (months are
// not compared, and every other part is at most the last one's); the same claim a year later
// shows one. Level 5 is past the level the interstitials start at; a first run aims, and the
// claims replay its taps from the same save on each date.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::Aimer;
using app_test::HomeScriptTest;
using nlohmann::json;

TEST_F(HomeScriptTest, TheInterstitialOnTheWayHomeShowsOnlyOnTheDatesItsGateAllows) {
  const engine::DateTime last = engine::DateTime::FromParts(2026, 1, 31, 10, 59, 59, 0, 0);
  WithData(
      [&last](SaveDataCom& s) {
        app_test::PastTheGuide(s);
        s.shootingLevel = 5;
        s.LastWatchAdTime = last;
        TiliManager::SetTili(TiliManager::kMaxTili);
      },
      true);
  KeepSave();
  const auto on = [](const char* now) { return std::vector<std::string>{"--scene", "SimpleMain25", "--now", now}; };
  constexpr const char* kHeldBack = "2026-02-01T00:00:10+00:00";
  constexpr const char* kDue = "2027-02-01T00:00:10+00:00";

  // The aim starts at a dump of the running level (a dump of no entities would not start it).
  const std::string start = "frames 30\ndump DIR/aim.json\n";
  Aimer::Arm();
  ASSERT_EQ(Run(start + "wait 45\ndump DIR/aimed.json\nquit\n", on(kHeldBack)), 0);
  const json aimed = Dump("aimed.json");
  ASSERT_FALSE(Find(aimed, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "won by aiming";
  const std::string claim = start + Aimer::Replay() + "wait 10\n" + Tap(aimed, "BG/btn_Get") + "wait 3\nquit\n";

  for (const char* now : {kHeldBack, kDue}) {
    SCOPED_TRACE(now);
    const bool due = now == kDue;
    RestoreSave();
    engine::LogCapture log;
    ASSERT_EQ(Run(claim, on(now)), 0);
    EXPECT_EQ(log.Contains("inter 打开"), due) << "the ad simulator opened an interstitial";
    WithData(
        [&](SaveDataCom& s) {
          EXPECT_EQ(s.shootingLevel, 6) << "claimed";
          // The gate notes the claim's time only when it lets an interstitial through.
          EXPECT_EQ(s.LastWatchAdTime.year(), due ? 2027 : 2026);
          EXPECT_EQ(s.LastWatchAdTime.month(), due ? 2 : 1);
          EXPECT_EQ(s.LastWatchAdTime.hour(), due ? 0 : 10);
        },
        false);
  }
}

}  // namespace
