// Offline income on the stepped world: the bands of the shipped asset, the VIP cap, the refill,
// one computation per return, one panel request per amount and the add-up of an unpaid amount.
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/platform/DateTime.h"
#include "foundation/SaveManagerCom.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

constexpr const char* kNow = "2026-12-18T12:00:00+01:00";
// Three guns of ids 0, 1 and 2: 20 + 40 + 81.4 coins a second in the shipped gun table.
const std::vector<int> kBoard = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};

class OfflineIncomeTest : public BoardWorld {
 protected:
  int vipMinutes = 30;

  void SetUp() override {
    BoardWorld::SetUp();
    BoardServices::vipOfflineMinutes = [this] { return vipMinutes; };
    ASSERT_TRUE(engine::Clock::SetIso(kNow));
  }

  // The save of a player who left `away` seconds before now.
  void LeftAgo(double away) { save().LastQuitGameTime = engine::DateTime::Now().AddSeconds(-away); }

  int Pushed(ComPanelType panel) const { return static_cast<int>(std::count(pushed.begin(), pushed.end(), panel)); }
  // Guns on the board besides the three of kBoard.
  int Refilled() const { return OccupiedCount() - 3; }
};

struct AwayCase {
  const char* what;
  double away;  // seconds
  int vip;
  double hours;  // expected coins in seconds of revenue, computed by hand from the bands
  int refill;
};

TEST_F(OfflineIncomeTest, AwayTimesArePaidByBandUpToTheVipCap) {
  // Bands: 180-1800 s 100 %, 1800-3600 80 %, 3600-9000 60 %, 9000-18000 40 %, 18000-28800 25 %.
  // Every band below the time's pays one hour at its percentage.
  const AwayCase cases[] = {
      {"below the lowest band", 179, 0, 0, 0},
      {"inside the first band, no refill", 210, 0, 30, 0},
      {"inside the first band with the small refill", 300, 0, 120, 4},
      {"last second before the large refill", 599, 0, 419, 4},
      {"start of the second band", 1800, 0, 3600, 6},
      {"inside the second band", 2700, 0, 3600 + 900 * 0.8, 6},
      {"inside the third band", 5000, 0, 3600 * 1.8 + 1400 * 0.6, 6},
      {"ten hours without VIP pays as 9000 s", 36000, 0, 3600 * 2.4, 6},
      {"VIP 5 raises the cap to 18000 s", 40 * 3600, 5, 3600 * 2.8, 6},
      {"30 days at VIP 12: past the highest band, paid at it", 30 * 86400, 12, 3600 * 2.8 + 12600 * 0.25, 6},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    pushed.clear();
    FreshSave().SpaceUseList = kBoard;
    save().PlayerLevel = 9;  // twelve spaces
    save().VIPLevel = c.vip;
    LeftAgo(c.away);
    StartDemo();
    const double revenue = controller->FreshRevenue();
    ASSERT_NEAR(revenue, 141.4, 1e-3);
    EXPECT_NEAR(controller->offlineMoney, c.hours * revenue, c.hours * revenue * 1e-5 + 1e-6);
    EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), c.hours > 0 ? 1 : 0);
    rt.StepFrames(3);  // the refill comes two frames later
    EXPECT_EQ(Refilled(), c.refill);
  }
}

TEST_F(OfflineIncomeTest, NothingForANewSaveAnOldDateOrAnUnfinishedTutorial) {
  struct Case {
    const char* what;
    engine::DateTime quit;
    bool tutorialDone;
  };
  const Case cases[] = {
      {"the new save's date", engine::DateTime::FromFields(2019, 1, 1), true},
      {"before 2019", engine::DateTime::FromFields(2018, 6, 1, 12), true},
      {"tutorial not finished", engine::DateTime::Now().AddSeconds(-7200), false},
      {"a quit time ahead of the clock", engine::DateTime::Now().AddSeconds(3600), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pushed.clear();
    FreshSave().SpaceUseList = kBoard;
    save().HaveComputeEnterGame = c.tutorialDone;
    save().LastQuitGameTime = c.quit;
    StartDemo();
    rt.StepFrames(3);
    EXPECT_EQ(controller->offlineMoney, 0.0);
    EXPECT_TRUE(pushed.empty());
    EXPECT_EQ(Refilled(), 0);
  }
}

TEST_F(OfflineIncomeTest, AnEmptyBoardPaysNothingButIsStillRefilled) {
  FreshSave().SpaceUseList = std::vector<int>(12, -1);
  save().PlayerLevel = 9;
  LeftAgo(3600);
  StartDemo();
  rt.StepFrames(3);
  EXPECT_EQ(controller->offlineMoney, 0.0);
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(OccupiedCount(), 6);
}

TEST_F(OfflineIncomeTest, TheRefillNeverGoesPastTheFreeSpaces) {
  // Four spaces (player level 1), three taken: one refill gun, not six.
  FreshSave().SpaceUseList = kBoard;
  LeftAgo(3600);
  StartDemo();
  rt.StepFrames(3);
  EXPECT_EQ(OccupiedCount(), static_cast<int>(spaces->transform().childCount()));
}

TEST_F(OfflineIncomeTest, EachReturnIsComputedOnceAndAddsToTheUnpaidAmount) {
  FreshSave().SpaceUseList = kBoard;
  LeftAgo(300);
  StartDemo();
  const double r = controller->FreshRevenue();
  EXPECT_NEAR(controller->offlineMoney, 120 * r, 1e-2);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 1);

  // The launch's own focus event is no return: nothing more.
  rt.SendFocus(true);
  EXPECT_NEAR(controller->offlineMoney, 120 * r, 1e-2);

  // Away 1000 s with the first amount unpaid: it grows by the new one, and the panel is asked
  // for once more.
  rt.SendFocus(false);
  LeftAgo(1000);
  rt.SendFocus(true);
  EXPECT_NEAR(controller->offlineMoney, (120 + 820) * r, 1e-1);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 2);
  rt.SendFocus(true);
  rt.SendFocus(true);
  EXPECT_NEAR(controller->offlineMoney, (120 + 820) * r, 1e-1);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 2);

  // Paid by the panel (it sets the amount to 0): the next return starts afresh.
  controller->offlineMoney = 0;
  rt.SendFocus(false);
  LeftAgo(200);
  rt.SendFocus(true);
  EXPECT_NEAR(controller->offlineMoney, 20 * r, 1e-2);
}

// However the run ends before COLLECT, the next save pays what the panel shows: the income waits
// outside the record, so every save credits it, and the absence counts as paid from the moment
// it was computed, so a save before the next focus loss does not leave it to be paid again.
TEST_F(OfflineIncomeTest, AnUnpaidAmountIsInEverySaveAndItsAbsenceIsNotPaidTwice) {
  FreshSave().SpaceUseList = kBoard;
  save().PlayerLevel = 9;
  LeftAgo(3600);
  StartDemo();
  const double unpaid = controller->offlineMoney;
  ASSERT_GT(unpaid, 0);
  EXPECT_EQ(save().LastQuitGameTime, engine::DateTime::Now()) << "this absence is accounted for";
  const double coins = save().CoinsNum;
  EXPECT_DOUBLE_EQ(SaveManagerCom::Settled().CoinsNum, coins + unpaid);
  EXPECT_EQ(save().CoinsNum, coins) << "memory waits for the panel";

  // Collected: the amount flies to the counter as the reward pair, then lands; each save holds
  // it once all the way.
  controller->offlineMoney = 0;
  controller->CoinCount = unpaid;
  controller->DiamondCount = 2;
  const SaveDataCom flying = SaveManagerCom::Settled();
  EXPECT_DOUBLE_EQ(flying.CoinsNum, coins + unpaid);
  EXPECT_EQ(flying.DiamondNum, save().DiamondNum + 2);
  controller->AddCoins(unpaid);
  controller->AddDiamond(2);
  controller->CoinCount = 0;
  controller->DiamondCount = 0;
  EXPECT_EQ(SaveManagerCom::Settled(), save());
}

TEST_F(OfflineIncomeTest, AReturnAfterALaunchThatPaidNothingIsStillPaid) {
  FreshSave().SpaceUseList = kBoard;  // the new save's quit date: nothing at launch
  StartDemo();
  EXPECT_EQ(controller->offlineMoney, 0.0);
  rt.SendFocus(false);
  LeftAgo(600);
  rt.SendFocus(true);
  EXPECT_NEAR(controller->offlineMoney, 420 * controller->FreshRevenue(), 1e-1);
}

TEST_F(OfflineIncomeTest, NoComputationAfterALevelOrOutsideTheHomeScene) {
  FreshSave().SpaceUseList = kBoard;
  LeftAgo(3600);
  enteredLevel = true;
  StartDemo();
  EXPECT_EQ(controller->offlineMoney, 0.0);
  EXPECT_TRUE(pushed.empty());
}

TEST_F(OfflineIncomeTest, ThePanelWaitsUntilNoOtherPanelIsOpen) {
  bool panelOpen = true;
  BoardServices::panelOpen = [&panelOpen] { return panelOpen; };
  FreshSave().SpaceUseList = kBoard;
  LeftAgo(900);
  StartDemo();
  EXPECT_TRUE(controller->waitToOpen);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 0);
  const double first = controller->offlineMoney;
  // A second return while the first request still waits asks for no second panel.
  rt.StepFrames(3);  // the refill lands and raises the revenue
  const double r = controller->FreshRevenue();
  rt.SendFocus(false);
  LeftAgo(900);
  rt.SendFocus(true);
  rt.StepFrames(5);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 0);
  panelOpen = false;
  rt.StepFrames(2);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 1);
  EXPECT_FALSE(controller->waitToOpen);
  EXPECT_NEAR(controller->offlineMoney, first + 720 * r, 1);
}

TEST_F(OfflineIncomeTest, AnAmountPaidWhileThePushWaitsOpensNoPanel) {
  bool panelOpen = true;
  BoardServices::panelOpen = [&panelOpen] { return panelOpen; };
  FreshSave().SpaceUseList = kBoard;
  LeftAgo(900);
  StartDemo();
  ASSERT_TRUE(controller->waitToOpen);
  controller->offlineMoney = 0;  // the offline panel open meanwhile paid the sum when it closed
  panelOpen = false;
  rt.StepFrames(2);
  EXPECT_EQ(Pushed(ComPanelType::OfflinePanel), 0);
  EXPECT_FALSE(controller->waitToOpen);
}

TEST_F(OfflineIncomeTest, TheSumForAnyTimeUsesTheBandNearestIt) {
  // A pool with a gap between its bands: a time in the gap is paid at the band below it.
  CompoundInterface::OfflineIncomePool pool;
  pool.offlineIncomeDatas = {{1, 0, 1800, 100}, {2, 1800, 9000, 50}, {3, 10000, 20000, 10}};
  struct Case {
    float t, expected;
  };
  const Case cases[] = {
      {3600, 3600 + 1800 * 0.5f},   // the example of two bands
      {9500, 3600 + 7700 * 0.5f},   // in the gap: the band below
      {12000, 3600 + 1800 + 200},   // in the third band
      {50000, 3600 + 1800 + 4000},  // past the highest: paid at it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(ComposeGameController::OfflineIncome(&pool, c.t, 1.0f), c.expected, 1e-2);
  }
  CompoundInterface::OfflineIncomePool late;
  late.offlineIncomeDatas = {{1, 600, 1800, 100}};
  EXPECT_EQ(ComposeGameController::OfflineIncome(&late, 300, 1.0f), 0.0f);
  EXPECT_EQ(ComposeGameController::OfflineIncome(nullptr, 3600, 1.0f), 0.0f);
}

}  // namespace
