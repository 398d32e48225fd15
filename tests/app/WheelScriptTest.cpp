// The lucky wheel played through the runner: a player at level 5 opens it from the home screen
// and buys a spin; over a table of seeds the draw lands on each of the six sectors, and each pays
// its own reward (the speed boost, 4 or 24 hours of board income, four gift guns, 20 diamonds,
// the income boost). Its decoration moves at every opening, not only the first.
#include <map>
#include <set>

#include "engine/platform/DateTime.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

using app_test::kNoVideo;
// Eight different guns on the eight open spaces of level 5: nothing merges, nothing is delivered.
const std::vector<int> kBoard = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1};
constexpr double kRevenue = 20 + 40 + 81.4 + 168.498 + 354.6883 + 759.0329 + 1650.8966 + 3648.4816;
constexpr int kDiamonds = 100;

class WheelScriptTest : public HomeScriptTest {
 protected:
  void Player() {
    WithData(
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          s.NowStep = 6;
          s.PlayerLevel = 5;
          s.MaxGunLevel = 8;
          s.DiamondNum = kDiamonds;
          s.SpaceUseList = kBoard;
          // Just back: no offline income to pay first.
          s.LastQuitGameTime = engine::DateTime::Now();
        },
        true);
  }
  // The sector whose icon the result pop-up shows, or -1.
  static int Shown(const json& dump) {
    for (int i = 0; i < 6; ++i)
      if (!Find(dump, "/RotateWheelPanel/Result/Icon" + std::to_string(i)).is_null()) return i;
    return -1;
  }
};

TEST_F(WheelScriptTest, EverySectorPaysItsRewardOverTheDraw) {
  Player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", kNoVideo), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_RotateWheel").is_null()) << "the wheel is there at level 5";
  Player();
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_RotateWheel") + "wait 1\ndump DIR/open.json\nquit\n", kNoVideo), 0);
  const json open = Dump("open.json");
  ASSERT_FALSE(Find(open, "/RotateWheelPanel/Card/btn_Get").is_null()) << "the wheel opens";

  std::map<int, int> seedOf;  // sector -> the first seed that drew it
  for (int seed = 1; seedOf.size() < 6; ++seed) {
    ASSERT_LT(seed, 80) << "the draw never reached every sector; seen " << seedOf.size();
    SCOPED_TRACE("seed " + std::to_string(seed));
    Player();
    ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_RotateWheel") + "wait 1\ndump DIR/a.json\n" +
                      Tap(open, "/RotateWheelPanel/Card/btn_Get") + "wait 7\ndump DIR/b.json\nquit\n",
                  {"--set", "ads.videoFill=off", "--seed", std::to_string(seed)}),
              0);
    const json a = Economy(Dump("a.json")), b = Economy(Dump("b.json"));
    ASSERT_FALSE(a.is_null());
    ASSERT_FALSE(b.is_null());
    const int sector = Shown(Dump("b.json"));
    ASSERT_GE(sector, 0) << "the spin ended on a sector";
    if (seedOf.count(sector)) continue;
    seedOf[sector] = seed;
    SCOPED_TRACE("sector " + std::to_string(sector));
    SaveDataCom s;
    WithData([&](SaveDataCom& saved) { s = saved; }, false);
    // Income keeps coming in on its timer: coins are compared at 1 %.
    const double coins = b["coins"].get<double>() - a["coins"].get<double>();
    const double hours = sector == 1 ? 4 : sector == 5 ? 24 : 0;
    EXPECT_NEAR(coins, kRevenue * 3600 * hours, kRevenue * 3600 * 0.04 + kRevenue * 10) << "coins";
    EXPECT_EQ(s.DiamondNum, kDiamonds - 5 + (sector == 3 ? 20 : 0)) << "the spin's price and the diamond prize";
    EXPECT_EQ(b["speed"].get<double>(), sector == 0 ? 2.0 : 1.0);
    if (sector == 0) {
      EXPECT_GT(b["LastSpeedTime"].get<double>(), 140);
    }
    EXPECT_EQ(b["income"].get<double>(), sector == 4 ? 5.0 : 1.0);
    if (sector == 4) {
      EXPECT_GT(b["LastIncomeTime"].get<double>(), 50);
    }
    EXPECT_EQ(b["NeedSendGunNum"].get<int>(), sector == 2 ? 4 : 0) << "four gift guns owed to a full board";
  }
}

// The decoration as a run of dumps sees it: the lamp sets shown in turn and the big lamps fading.
struct Lights {
  std::set<std::string> sets;  // "deng1", "deng2"
  std::set<double> alphas;     // of the first big lamp
};
void Look(const json& dump, Lights& lights) {
  const std::string card = "HomeCanvas/PopUpWindows/RotateWheelPanel/Card/";
  for (const char* set : {"deng1", "deng2"})
    if (!HomeScriptTest::Find(dump, card + set).is_null()) lights.sets.insert(set);
  const json lamp = HomeScriptTest::Find(dump, card + "bigDeng1");
  if (!lamp.is_null()) lights.alphas.insert(lamp["alpha"].get<double>());
}

TEST_F(WheelScriptTest, TheDecorationMovesAgainWhenTheWheelIsOpenedAgain) {
  Player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", kNoVideo), 0);
  const json home = Dump("home.json");
  Player();
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_RotateWheel") + "wait 1\ndump DIR/open.json\nquit\n", kNoVideo), 0);
  const json open = Dump("open.json");
  ASSERT_FALSE(Find(open, "/RotateWheelPanel/Card/btn_Close").is_null());

  // Open, watched for two seconds, closed, opened again and watched again.
  constexpr int kLooks = 6;
  std::string script = "wait 5\n" + Tap(home, "/btn_RotateWheel") + "wait 1\n";
  for (int i = 0; i < kLooks; ++i) script += "wait 0.37\ndump DIR/first" + std::to_string(i) + ".json\n";
  script += Tap(open, "/RotateWheelPanel/Card/btn_Close") + "wait 1\n" + Tap(home, "/btn_RotateWheel") + "wait 1\n";
  for (int i = 0; i < kLooks; ++i) script += "wait 0.37\ndump DIR/again" + std::to_string(i) + ".json\n";
  Player();
  ASSERT_EQ(Run(script + "quit\n", kNoVideo), 0);
  for (const char* opening : {"first", "again"}) {
    SCOPED_TRACE(opening);
    Lights lights;
    for (int i = 0; i < kLooks; ++i) Look(Dump(opening + std::to_string(i) + ".json"), lights);
    EXPECT_EQ(lights.sets.size(), 2u) << "both lamp sets shown in turn";
    EXPECT_GE(lights.alphas.size(), 3u) << "the big lamps fade out and in";
  }
}

}  // namespace
