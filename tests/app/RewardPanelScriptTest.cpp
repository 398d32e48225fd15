// The reward panel through the runner: what a grant hands the home screen flies in and is
// credited, diamonds 1.5 s and coins 1.8 s after the panel opens, in full when the scene is left
// before that, and two grants that come within one fly-in are both paid.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using app_test::kShortVideos;
using nlohmann::json;

constexpr const char* kNow = "2026-12-18T10:00:00+01:00";

class RewardPanelScriptTest : public HomeScriptTest {
 protected:
  // Back a few seconds after the last quit: no offline income, no daily reset, no sign-in due.
  static void Player(SaveDataCom& s) {
    app_test::PastTheGuide(s);
    const engine::DateTime now = engine::DateTime::Parse(kNow).value_or(engine::DateTime());
    s.LastQuitGameTime = now.AddSeconds(-10);
    s.LastOpenGameTime = now.AddSeconds(-600);
    s.LastSignInDay = now.AddSeconds(-600);
    TiliManager::SetTili(50);
  }
  int RunAt(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
  // The saved coins as the economy's dump line gives them, and the diamonds the status bar shows.
  static double Coins(const json& dump) { return Economy(dump).value("coins", -1.0); }
  static long Diamonds(const json& dump) {
    const std::string shown = Text(dump, "StatusBar/text_Diamond");
    return shown.empty() || shown[0] < '0' || shown[0] > '9' ? -1 : std::stol(shown);
  }
  static double Seconds(const json& dump) { return dump.value("time", -1.0); }
  // The shown copies of an amount text: each fly-in of a currency makes one.
  static int Copies(const json& dump, const std::string& suffix) {
    int n = 0;
    for (const auto& e : dump["entities"]) {
      const std::string path = e.value("path", "");
      n += path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return n;
  }

  // Gun level 2 on two spaces with gun level 2 the highest: their merge opens the unlock panel,
  // whose video pays the new level's diamonds; the buy button, without the coins, offers a video
  // for an hour of income. Short videos, so that both end within one fly-in.
  static void TwoGrants(SaveDataCom& s) {
    Player(s);
    s.PlayerLevel = 2;
    s.MaxGunLevel = 2;
    s.CoinsNum = 0;
    s.DiamondNum = kDiamonds;
    s.SpaceUseList = std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  }
  static constexpr int kDiamonds = 7;

  // Where the buttons stand (the home screen, the unlock panel, the offer) and the diamonds the
  // unlock panel offers, read from runs of their own once for all the tests here.
  void Calibrate() {
    if (unlockDiamonds > 0) return;
    WithData(TwoGrants, true);
    ASSERT_EQ(RunAt("wait 5\ndump DIR/home.json\nquit\n", kShortVideos), 0);
    home = Dump("home.json");
    merge = Drag(home, "/Board/0", "/Board/1") + "wait 0.5\n";
    WithData(TwoGrants, true);
    ASSERT_EQ(RunAt("wait 5\n" + merge + "dump DIR/unlock.json\nquit\n", kShortVideos), 0);
    const json unlock = Dump("unlock.json");
    ASSERT_FALSE(Find(unlock, "/UnlockPanel/Card/btn_Ad").is_null());
    unlockVideo = Tap(unlock, "/UnlockPanel/Card/btn_Ad");
    const std::string shown = Text(unlock, "/UnlockPanel/Card/text_Diamond");
    ASSERT_EQ(shown.rfind("× ", 0), 0u) << shown;
    unlockDiamonds = std::stoi(shown.substr(std::string("× ").size()));
    ASSERT_GT(unlockDiamonds, 0);
    WithData(TwoGrants, true);
    ASSERT_EQ(RunAt("wait 5\n" + Tap(home, "/btn_Buy") + "wait 0.5\ndump DIR/offer.json\nquit\n", kShortVideos), 0);
    const json offer = Dump("offer.json");
    ASSERT_FALSE(Find(offer, "TipsAd/Card/Adbtn").is_null());
    offerVideo = Tap(offer, "TipsAd/Card/Adbtn");
  }
  static double PerSecond(const json& dump) {
    const std::string shown = Text(dump, "StatusBar/text_GoldSecond");
    if (shown.size() < 2 || shown.substr(shown.size() - 2) != "/s") return -1;
    return ComposeGameController::GetDouble(shown.substr(0, shown.size() - 2));
  }
  // From the unlock video's tap on, frame by frame with a dump (fN.json) after each frame that
  // `dumped` takes: the buy button at frame 36, the offer's video at frame 54; `more` adds
  // commands at later frames.
  static bool Always(int) { return true; }
  std::string Grants(int frames, const std::map<int, std::string>& more = {}, bool (*dumped)(int) = Always) const {
    std::map<int, std::string> at = {{0, unlockVideo}, {36, Tap(home, "/btn_Buy")}, {54, offerVideo}};
    for (const auto& [f, command] : more) at[f] += command;
    std::string script = "wait 5\n" + merge;
    for (int f = 0; f < frames; ++f) {
      if (at.count(f)) script += at[f];
      script += "frames 1\n";
      if (dumped(f)) script += "dump DIR/f" + std::to_string(f) + ".json\n";
    }
    return script;
  }
  json Frame(int f) const { return Dump("f" + std::to_string(f) + ".json"); }

  inline static json home;
  inline static std::string merge, unlockVideo, offerVideo;
  inline static int unlockDiamonds = 0;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(RewardPanelScriptTest, DiamondsLand15SecondsAndCoins18SecondsAfterThePanelOpensAndBothGrantsArePaid) {
  ASSERT_NO_FATAL_FAILURE(Calibrate());
  WithData(TwoGrants, true);
  // Dumps around the openings, the diamonds' landing and the coins' landing.
  constexpr int kFrames = 240;
  static constexpr auto kDumped = [](int i) {
    return i <= 40 || (i >= 56 && i <= 125) || (i >= 165 && i <= 205) || i == kFrames - 1;
  };
  ASSERT_EQ(RunAt(Grants(kFrames, {}, +kDumped) + "quit\n", kShortVideos), 0);
  std::vector<json> f(kFrames);
  for (int i = 0; i < kFrames; ++i)
    if (kDumped(i)) f[static_cast<size_t>(i)] = Frame(i);
  // The panel opens for the diamonds (their amount text shows), and again for the coins while
  // the diamonds are still pending (a second diamond text beside the first).
  // The first dumped frame where `holds` is true, when the dumped frame before it says false.
  auto first = [&](auto holds) {
    for (int i = 1; i < kFrames; ++i)
      if (kDumped(i) && holds(f[static_cast<size_t>(i)])) return kDumped(i - 1) ? i : -1;
    return -1;
  };
  const int opened = first([](const json& d) { return Copies(d, "/RewardPanel/count_Diamond") >= 1; });
  const int reopened = first([](const json& d) { return Copies(d, "/RewardPanel/count_Diamond") >= 2; });
  const int coinsShown = first([](const json& d) { return Copies(d, "/RewardPanel/count_Coin") >= 1; });
  ASSERT_GT(opened, 0) << "frames " << opened << " " << reopened << " " << coinsShown;
  ASSERT_GT(reopened, opened);
  ASSERT_GT(coinsShown, reopened);
  EXPECT_TRUE(Find(f[static_cast<size_t>(reopened)], "/UnlockPanel/Card/btn_Ad").value("scale", 1.0) == 0.0)
      << "the unlock panel closed on its reward";
  const auto at = [&](int i) { return Seconds(f[static_cast<size_t>(i)]); };
  EXPECT_NEAR(at(coinsShown) - at(reopened), 0.3, 1.5 * kFrame) << "the coin amount follows after 0.3 s";
  ASSERT_LT(at(reopened) - at(opened), 1.5) << "the second grant came within the first fly-in";

  // The shown diamonds step once, 1.5 s after the first opening, by the unlock panel's diamonds.
  // An hour of the income after the merge.
  const double hour = 3600 * PerSecond(f.back());
  ASSERT_GT(hour, 0);
  const int landed = first([](const json& d) { return Diamonds(d) != kDiamonds; });
  ASSERT_GT(landed, 0);
  EXPECT_NEAR(at(landed) - at(opened), 1.5, 1.5 * kFrame);
  EXPECT_EQ(Diamonds(f[static_cast<size_t>(landed)]), kDiamonds + unlockDiamonds);
  EXPECT_EQ(Diamonds(f.back()), kDiamonds + unlockDiamonds);
  // The saved coins step by the hour of income 1.8 s after the second opening; the income ticks
  // are far smaller.
  int paid = -1;
  for (int i = 1; i < kFrames && paid < 0; ++i)
    if (kDumped(i) && kDumped(i - 1) &&
        Coins(f[static_cast<size_t>(i)]) - Coins(f[static_cast<size_t>(i - 1)]) >= hour / 2)
      paid = i;
  ASSERT_GT(paid, 0) << "the hour of income was credited";
  EXPECT_NEAR(at(paid) - at(reopened), 1.8, 1.5 * kFrame);
  EXPECT_NEAR(Coins(f[static_cast<size_t>(paid)]) - Coins(f[static_cast<size_t>(paid - 1)]), hour, 1e-6 * hour);
  const double before = Coins(f[static_cast<size_t>(reopened)]);
  EXPECT_GE(Coins(f.back()), before + hour);
  EXPECT_LT(Coins(f.back()), before + hour + 20 * PerSecond(f.back())) << "never a second hour";
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.DiamondNum, kDiamonds + unlockDiamonds);
        EXPECT_GE(s.CoinsNum, before + hour);
        EXPECT_EQ(s.WatchAdTimes, 2);
      },
      false);
}

TEST_F(RewardPanelScriptTest, LeavingForALevelBeforeTheyLandCreditsBothInFull) {
  ASSERT_NO_FATAL_FAILURE(Calibrate());
  WithData(TwoGrants, true);
  // START at frame 84: both grants are in, nothing has landed yet.
  ASSERT_EQ(RunAt(Grants(86, {{84, Tap(home, "/btn_Start")}}) + "wait 3\ndump DIR/left.json\nquit\n", kShortVideos), 0);
  const json pending = Frame(83);
  ASSERT_GE(Copies(pending, "/RewardPanel/count_Diamond"), 2) << "both grants are in";
  ASSERT_EQ(Diamonds(pending), kDiamonds) << "nothing has landed";
  const double before = Coins(pending);
  const double hour = 3600 * PerSecond(pending);
  ASSERT_GT(hour, 0);
  ASSERT_GE(before, 0);
  ASSERT_LT(before, hour / 2);
  EXPECT_NE(Dump("left.json")["activeScene"], "demo");
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.DiamondNum, kDiamonds + unlockDiamonds);
        EXPECT_NEAR(s.CoinsNum, before + hour, 3 * PerSecond(pending)) << "one income tick at most on top";
      },
      false);
}

}  // namespace
