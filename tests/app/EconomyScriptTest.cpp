// The economy played headless through the runner with the wall clock moved between runs
// (--now): offline income for a table of away times shown by the offline panel, returns within
// a run (adding to the amount the open panel shows, paid once by its close) and across runs,
// boosts counting down, deliveries waiting on a full board and kept across a quit, a gift box
// opened by a tap, and the gift-box and unlock pop-ups at their triggers.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace app_test {
namespace {

constexpr const char* kQuit = "2026-12-18T10:00:00+01:00";
const engine::DateTime kQuitTime = engine::DateTime::FromParts(2026, 12, 18, 10, 0, 0, 0, 60);
const std::vector<int> kThreeGuns = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr double kRevenue = 20 + 40 + 81.4;  // coins a second of guns 0, 1 and 2

// The --now `seconds` after the quit time.
std::string After(double seconds) { return kQuitTime.AddSeconds(seconds).ToIsoString(); }

// Coins for t seconds away by the shipped bands, in seconds of revenue, capped at `cap`.
double BandSeconds(double t, double cap) {
  t = std::min(t, cap);
  const double mins[] = {180, 1800, 3600, 9000, 18000};
  const double pct[] = {1.0, 0.8, 0.6, 0.4, 0.25};
  if (t < mins[0]) return 0;
  double sum = 0;
  for (int k = 4; k >= 0; --k)
    if (t >= mins[k]) {
      for (int j = 0; j < k; ++j) sum += 3600 * pct[j];
      return sum + (t - mins[k]) * pct[k];
    }
  return 0;
}

class EconomyScriptTest : public HomeScriptTest {
 protected:
  engine::LogCapture log;

  void SetUp() override {
    HomeScriptTest::SetUp();
    log.SetQuiet(true);
  }

  // A player past the first-run guide with twelve spaces, who quit at kQuit.
  static void Player(SaveDataCom& s, std::vector<int> board = kThreeGuns) {
    s = SaveDataCom::GetDefaultSaveData();
    s.HaveComputeEnterGame = true;
    s.PlayerLevel = 9;
    s.MaxGunLevel = 6;
    s.SpaceUseList = board;
    s.LastQuitGameTime = kQuitTime;
    TiliManager::SetTili(50);
  }
  static nlohmann::json Economy(const nlohmann::json& dump) {
    for (const auto& e : dump["entities"])
      if (e.contains("economy")) return e["economy"];
    return {};
  }
  static int Guns(const nlohmann::json& economy) {
    int n = 0;
    for (int id : economy["SpaceUseList"]) n += id != -1 ? 1 : 0;
    return n;
  }
  size_t LogCount(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& l) {
      return l.text.find(fragment) != std::string::npos;
    }));
  }
  // The offline panel's pushes (the panel stack logs each one).
  size_t PanelRequests() const { return LogCount("推入的弹窗是：OfflinePanel"); }
  static std::string Shown(double coins) { return ComposeGameController::GetString(coins); }
  int Run(const std::string& script, const std::string& now, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", now});
    return HomeScriptTest::Run(script, extra);
  }
};

struct AwayCase {
  const char* what;
  double away;
  int vip;
  int refill;
};

TEST_F(EconomyScriptTest, OfflineIncomeForATableOfAwayTimes) {
  // The home scene starts a few seconds after --now (the loading scene), so the time paid is the
  // away time plus that; the capped cases are exact.
  const AwayCase cases[] = {
      {"below the lowest band", 100, 0, 0},
      {"inside the first band", 500, 0, 4},
      {"inside the second band", 2700, 0, 6},
      {"inside the third band", 5000, 0, 6},
      {"inside the fourth band, past the cap without VIP", 12000, 0, 6},
      {"ten hours without VIP", 36000, 0, 6},
      {"40 hours at VIP 5 (cap 18000 s)", 40 * 3600, 5, 6},
      {"30 days at VIP 12 (cap 30600 s, past the highest band)", 30 * 86400, 12, 6},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    WithData(
        [&](SaveDataCom& s) {
          Player(s);
          s.VIPLevel = c.vip;
        },
        true);
    ASSERT_EQ(Run("wait 7\ndump DIR/a.json\nquit\n", After(c.away), {"--set", "ads.videoFill=off"}), 0);
    const nlohmann::json e = Economy(Dump("a.json"));
    ASSERT_FALSE(e.is_null());
    const double cap = 9000 + 30.0 * 60 * c.vip;
    const double paid = e["offlineMoney"].get<double>() / kRevenue;
    EXPECT_GE(paid, BandSeconds(c.away, cap) - 0.01);
    EXPECT_LE(paid, BandSeconds(c.away + 7, cap) + 0.01);
    EXPECT_EQ(LogCount("离线收益为"), c.away + 7 < 180 ? 0u : 1u);
    EXPECT_EQ(PanelRequests(), paid > 0 ? 1u : 0u);
    const nlohmann::json dump = Dump("a.json");
    if (paid > 0)
      EXPECT_EQ(Text(dump, "/OfflinePanel/Card/text_TotalMoney"), Shown(e["offlineMoney"].get<double>()));
    else
      EXPECT_TRUE(Find(dump, "/OfflinePanel").is_null());
    EXPECT_EQ(Guns(e), 3 + c.refill);
  }
}

TEST_F(EconomyScriptTest, EachReturnIsPaidOnceAndAddsToTheUnpaidAmount) {
  WithData([](SaveDataCom& s) { Player(s); }, true);
  const std::string returns =
      "wait 7\ndump DIR/a.json\nfocus lost\nwait 600\nfocus gained\nwait 0.5\ndump DIR/b.json\n"
      "focus gained\nwait 0.5\ndump DIR/c.json\n";
  ASSERT_EQ(Run(returns + "quit\n", After(300), {"--set", "ads.videoFill=off"}), 0);
  const nlohmann::json dumpB = Dump("b.json");
  const double a = Economy(Dump("a.json"))["offlineMoney"].get<double>();
  const double b = Economy(dumpB)["offlineMoney"].get<double>();
  const double c = Economy(Dump("c.json"))["offlineMoney"].get<double>();
  EXPECT_GT(a, 0);
  // 600 s away again: at least 420 s of the smallest revenue, added to what was not paid.
  EXPECT_GE(b - a, 420 * kRevenue);
  EXPECT_EQ(c, b);  // a focus gained with no loss before it pays nothing
  EXPECT_EQ(LogCount("离线收益为"), 2u);
  // The panel stayed open through the second return and shows the sum.
  EXPECT_EQ(PanelRequests(), 1u);
  EXPECT_EQ(Text(dumpB, "/OfflinePanel/Card/text_TotalMoney"), Shown(b));

  // The same run collecting at the end: the sum is paid once and no second panel follows.
  log.Clear();
  WithData([](SaveDataCom& s) { Player(s); }, true);
  ASSERT_EQ(Run(returns + Tap(dumpB, "/OfflinePanel/Card/btn_Close") + "wait 3\ndump DIR/paid.json\nquit\n", After(300),
                {"--set", "ads.videoFill=off"}),
            0);
  const nlohmann::json paid = Economy(Dump("paid.json"));
  EXPECT_EQ(paid["offlineMoney"], 0.0);
  const double gained = paid["coins"].get<double>() - Economy(Dump("c.json"))["coins"].get<double>();
  EXPECT_GE(gained, b);
  EXPECT_LE(gained, b + 10 * kRevenue) << "the sum once, besides a few seconds of income";
  EXPECT_EQ(PanelRequests(), 1u);
  EXPECT_EQ(Find(Dump("paid.json"), "/OfflinePanel/Card/btn_Close")["scale"], 0.0);

  // The quit of that run is the next run's time away: two hours later.
  log.Clear();
  std::string quitAt;
  WithData([&](SaveDataCom& s) { quitAt = s.LastQuitGameTime.ToIsoString(); }, false);
  const auto quit = engine::DateTime::Parse(quitAt);
  ASSERT_TRUE(quit);
  ASSERT_EQ(
      Run("wait 7\ndump DIR/d.json\nquit\n", quit->AddSeconds(7200).ToIsoString(), {"--set", "ads.videoFill=off"}), 0);
  EXPECT_GT(Economy(Dump("d.json"))["offlineMoney"].get<double>(), 0);
  EXPECT_EQ(PanelRequests(), 1u);
}

TEST_F(EconomyScriptTest, BoostsCountDownAndStop) {
  WithData(
      [](SaveDataCom& s) {
        Player(s);
        s.speed = 2;
        s.LastSpeedTime = 9;
        s.LastIncomeTime = 7;
        s.isInWheelIncome = true;
        s.income = 5;
      },
      true);
  ASSERT_EQ(Run("wait 6\ndump DIR/a.json\nwait 10\ndump DIR/b.json\nquit\n", After(60)), 0);
  const nlohmann::json a = Economy(Dump("a.json")), b = Economy(Dump("b.json"));
  EXPECT_EQ(a["speed"], 2.0);
  EXPECT_EQ(a["income"], 5.0);
  EXPECT_GT(a["LastSpeedTime"].get<double>(), 0);
  EXPECT_LT(a["LastSpeedTime"].get<double>(), 9);
  EXPECT_EQ(b["speed"], 1.0);
  EXPECT_EQ(b["LastSpeedTime"], 0.0);
  EXPECT_EQ(b["income"], 1.0);
  EXPECT_EQ(b["LastIncomeTime"], 0.0);
  WithData([](SaveDataCom& s) { EXPECT_FALSE(s.isInWheelIncome); }, false);
}

TEST_F(EconomyScriptTest, DeliveriesWaitForRoomAndAreNeverLostAcrossAQuit) {
  const std::vector<int> full = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 0};
  WithData(
      [&](SaveDataCom& s) {
        Player(s, full);
        s.MaxGunLevel = 12;
        s.NeedSendGunNum = 3;
        s.ExtraGuns = std::vector<int>{5};
      },
      true);
  const std::vector<std::string> noVideo = {"--set", "ads.videoFill=off"};
  ASSERT_EQ(Run("wait 12\ndump DIR/a.json\nquit\n", After(60), noVideo), 0);
  EXPECT_EQ(Economy(Dump("a.json"))["NeedSendGunNum"], 3);
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.NeedSendGunNum, 3);
        EXPECT_EQ(*s.ExtraGuns, std::vector<int>{5});
        EXPECT_EQ(*s.SpaceUseList, full);
        // Two guns sold before the next visit.
        (*s.SpaceUseList)[3] = -1;
        (*s.SpaceUseList)[7] = -1;
      },
      true);
  // The next visit quits while the two boxes are still closed.
  std::string quitAt;
  WithData([&](SaveDataCom& s) { quitAt = s.LastQuitGameTime.ToIsoString(); }, false);
  ASSERT_EQ(
      Run("wait 4.6\ndump DIR/b.json\nquit\n", engine::DateTime::Parse(quitAt)->AddSeconds(60).ToIsoString(), noVideo),
      0);
  const nlohmann::json b = Dump("b.json");
  int boxes = 0;
  for (const auto& e : b["entities"]) boxes += e.contains("box") ? 1 : 0;
  EXPECT_EQ(boxes, 2);
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.NeedSendGunNum, 2);  // one reward gun came, two stay owed
        EXPECT_TRUE(s.ExtraGuns->empty());
        EXPECT_EQ((*s.SpaceUseList)[3] != -1 && (*s.SpaceUseList)[7] != -1, true);
        EXPECT_TRUE((*s.SpaceUseList)[3] == 5 || (*s.SpaceUseList)[7] == 5);  // the queued gun
      },
      false);
}

TEST_F(EconomyScriptTest, AGiftBoxOpensAtATap) {
  auto setUp = [](SaveDataCom& s) {
    Player(s, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    s.NeedSendGunNum = 1;
  };
  const std::vector<std::string> noVideo = {"--set", "ads.videoFill=off"};
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\ndump DIR/a.json\nquit\n", After(60), noVideo), 0);
  const nlohmann::json a = Dump("a.json");
  const nlohmann::json box = Find(a, "/Bows/Box3");
  ASSERT_FALSE(box.is_null());
  const int space = box["box"]["space"];
  const int id = box["box"]["id"];
  // The same run again (same seed), tapped three seconds before it would open by itself.
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\n" + Tap(a, "/Bows/Box3/Image") + "wait 0.3\ndump DIR/b.json\nquit\n", After(60), noVideo), 0);
  const nlohmann::json b = Dump("b.json");
  EXPECT_TRUE(Find(b, "/Bows/Box3").is_null());
  EXPECT_FALSE(Find(b, "/Bows/" + std::to_string(id)).is_null());
  EXPECT_EQ(Economy(b)["SpaceUseList"][static_cast<size_t>(space)], id);
}

TEST_F(EconomyScriptTest, TheAdBoxOpensTheGiftBoxPanelWithItsVideoButtonAndGivesTheGun) {
  auto setUp = [](SaveDataCom& s) { Player(s, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}); };
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\ndump DIR/a.json\nquit\n", After(60)), 0);
  const nlohmann::json a = Dump("a.json");
  const nlohmann::json box = Find(a, "/Bows/Box4");
  ASSERT_FALSE(box.is_null()) << "the big box comes at once with a video ready";
  EXPECT_TRUE(box["box"]["ad"].get<bool>());
  const int space = box["box"]["space"];
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\n" + Tap(a, "/Bows/Box4/Image") + "wait 0.5\ndump DIR/b.json\nquit\n", After(60)), 0);
  const nlohmann::json b = Dump("b.json");
  EXPECT_FALSE(Find(b, "/GiftBoxPanel/Card/btn_Free").is_null());
  EXPECT_TRUE(Find(b, "/GiftBoxPanel/Card/btn_FreeGray").is_null());
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\n" + Tap(a, "/Bows/Box4/Image") + "wait 0.5\n" + Tap(b, "/GiftBoxPanel/Card/btn_Free") +
                    "wait 5\ndump DIR/c.json\nquit\n",
                After(60)),
            0);
  const nlohmann::json c = Dump("c.json");
  EXPECT_TRUE(Find(c, "/Bows/Box4").is_null());
  EXPECT_EQ(Economy(c)["SpaceUseList"][static_cast<size_t>(space)], box["box"]["id"]);
}

TEST_F(EconomyScriptTest, AMergeToANewHighestLevelOpensTheUnlockPanelWithItsVideoButton) {
  auto setUp = [](SaveDataCom& s) { Player(s, {5, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}); };
  const std::vector<std::string> noVideo = {"--set", "ads.videoFill=off"};
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\ndump DIR/a.json\nquit\n", After(60), noVideo), 0);
  const nlohmann::json a = Dump("a.json");
  EXPECT_TRUE(Find(a, "/UnlockPanel/Card/btn_Ad").is_null());
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\n" + Drag(a, "/Board/0", "/Board/1") + "wait 0.5\ndump DIR/b.json\nquit\n", After(60), noVideo),
            0);
  const nlohmann::json b = Dump("b.json");
  EXPECT_EQ(Text(b, "/UnlockPanel/Card/text_Level"), "Lv.7");
  EXPECT_EQ(Text(b, "/UnlockPanel/Card/text_Diamond").rfind("× ", 0), 0u);
  EXPECT_FALSE(Find(b, "/UnlockPanel/Card/btn_Ad").is_null());
  EXPECT_TRUE(Find(b, "/UnlockPanel/Card/btn_AdGray").is_null());
  EXPECT_TRUE(Find(b, "/UnlockPanel/Card/btn_Get").is_null());
}

TEST_F(EconomyScriptTest, ABoughtGunMayOpenTheUpgradeOfferWithItsVideoButtonAndKeepingPlacesIt) {
  auto setUp = [](SaveDataCom& s) {
    Player(s, {3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    s.MaxGunLevel = 4;
    s.CoinsNum = 1e6;
  };
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\ndump DIR/a.json\nquit\n", After(60)), 0);
  const nlohmann::json a = Dump("a.json");
  // Buys until the offer comes (a draw under the offer's chance, with a video ready), once the
  // buff card offered at the start is closed.
  std::string script = "wait 5\n" + Tap(a, "StorePopPanel/Card/btn_Close") + "wait 0.5\n";
  for (int i = 0; i < 8; ++i) script += Tap(a, "/btn_Buy") + "wait 0.6\n";
  WithData(setUp, true);
  ASSERT_EQ(Run(script + "dump DIR/b.json\nquit\n", After(60)), 0);
  const nlohmann::json b = Dump("b.json");
  ASSERT_FALSE(Find(b, "/LevelUpPanel/Card/btn_Free").is_null());
  EXPECT_TRUE(Find(b, "/LevelUpPanel/Card/btn_FreeGray").is_null());
  const std::string left = Text(b, "/LevelUpPanel/Card/text_LeftLv");
  const std::string right = Text(b, "/LevelUpPanel/Card/text_RightLv");
  EXPECT_NE(left, right);
  const int heldGuns = Guns(Economy(b));
  // Keeping the bought gun: the offer closes and the gun stays on the board, the save unchanged.
  WithData(setUp, true);
  ASSERT_EQ(Run(script + Tap(b, "/LevelUpPanel/Card/btn_Close") + "wait 0.5\ndump DIR/c.json\nquit\n", After(60)), 0);
  const nlohmann::json c = Dump("c.json");
  EXPECT_EQ(Find(c, "/LevelUpPanel/Card/btn_Free")["scale"], 0.0);
  EXPECT_EQ(Guns(Economy(c)), heldGuns);
}

}  // namespace
}  // namespace app_test
