// The lucky wheel: the draw over the table's weights, the spin's turn, each sector's reward, the
// diamond and video spins with their window, and a closed wheel that stays closed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "panels/RotateWheelPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

using CompoundInterface::LuckyWheelPool;
using engine::ui::UiTransform;

// Builds a table with one row per weight. A row's place in the list is its zero-based sector while
// its id starts at 1, so sector 2 carries "Prize3" and "Reward3"; the checks on the prize text
// depend on that shift.
LuckyWheelPool Weights(std::vector<int> weights) {
  LuckyWheelPool pool;
  int id = 1;
  for (int w : weights) {
    CompoundInterface::LuckyWheelData row;
    row.id = id;
    row.prize = "Prize" + std::to_string(id);
    row.reward = "Reward" + std::to_string(id);
    row.probability = w;
    pool.luckyWheelDatas.push_back(row);
    ++id;
  }
  return pool;
}

// DrawSector adds the weights up in row order and takes the first sector whose sum is at least the
// draw. Here the sums are 10, 30, 60, 80, 90 and 100, so a draw of 30 still belongs to sector 1
// and 31 moves on to sector 2. The cases sit on both edges of each sector.
TEST(RotateWheelDraw, TheFirstSectorWhoseRunningWeightReachesTheDraw) {
  const LuckyWheelPool pool = Weights({10, 20, 30, 20, 10, 10});
  const std::vector<std::pair<int, int>> cases = {{1, 0},  {10, 0}, {11, 1}, {30, 1}, {31, 2}, {60, 2},
                                                  {61, 3}, {80, 3}, {81, 4}, {90, 4}, {91, 5}, {100, 5}};
  for (const auto& [draw, sector] : cases) EXPECT_EQ(RotateWheelPanel::DrawSector(pool, draw, 0), sector) << draw;
  // Weights short of 100: a draw past them repeats the previous sector.
  const LuckyWheelPool short90 = Weights({10, 20, 30, 20, 10, 0});
  // The third argument is the sector to fall back on. The sums end at 90, so a draw of 95 returns
  // that argument, whichever sector it names.
  EXPECT_EQ(RotateWheelPanel::DrawSector(short90, 95, 0), 0);
  EXPECT_EQ(RotateWheelPanel::DrawSector(short90, 95, 3), 3);
  // A draw of exactly 90 is still covered: sector 4 brings the sum to 90, so the fallback of 3 is
  // not used. Sector 5 weighs nothing and adds no draw of its own.
  EXPECT_EQ(RotateWheelPanel::DrawSector(short90, 90, 3), 4);
}

// The inputs cover a value in each field, a whole number of hours and less than a minute, so a
// field that is zero or has one digit must still be padded to two.
TEST(RotateWheelDraw, CountdownTextHasTwoDigitsPerField) {
  EXPECT_EQ(RotateWheelPanel::Countdown(engine::TimeSpan::FromSeconds(7 * 3600 + 5 * 60 + 9)), "07:05:09");
  EXPECT_EQ(RotateWheelPanel::Countdown(engine::TimeSpan::FromSeconds(8 * 3600)), "08:00:00");
  EXPECT_EQ(RotateWheelPanel::Countdown(engine::TimeSpan::FromSeconds(59)), "00:00:59");
}

// Runs the wheel inside the home world of the gun selection tests. The panel comes from a template
// through the panel manager, so opening and closing take the manager's path, and rewards are
// collected in the paid list.
class WheelWorld : public panels_test::GunSelectWorld {
 protected:
  void SetUp() override {
    GunSelectWorld::SetUp();
    save().SpaceUseList = std::vector<int>{3, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    engine::Templates::Register("Test/RotateWheelPanel", BuildPanel);
    panelTemplates = {"Test/RotateWheelPanel"};
    StartHome();
  }
  // The reward panel's event, as the home screen would receive it.
  void OnHome() override { ListenForRewards(); }

  static engine::Entity* Node(const char* name, engine::Entity* parent) {
    return GunSelectWorld::Node(name, parent, {0, 0});
  }
  // Builds the least hierarchy the panel needs and wires its fields by hand. Sector nodes are
  // named by their index, and the icons are added in the same order, so icon i stands for sector
  // i.
  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("RotateWheelPanel", nullptr);
    auto* panel = root->Add<RotateWheelPanel>();
    panel->btn_Close = Node("btn_Close", root);
    panel->btn_Get = Node("btn_Get", root);
    panel->btn_Free = Node("btn_Free", root);
    panel->btn_Free->Add<engine::ui::Image>();
    panel->btn_FreeGray = Node("btn_FreeGray", root);
    engine::Entity* wheel = Node("Wheel", root);
    for (int i = 0; i < RotateWheelPanel::kSectors; ++i) {
      engine::Entity* sector = Node(std::to_string(i).c_str(), wheel);
      sector->Add<engine::ui::Text>();
      Node("Text", sector)->Add<engine::ui::Text>();
    }
    panel->Wheel = &wheel->transform();
    engine::Entity* pop = Node("Result", root);
    panel->textReward = Node("textReward", pop)->Add<engine::ui::Text>();
    for (int i = 0; i < RotateWheelPanel::kSectors; ++i) {
      auto* icon = Node(("Icon" + std::to_string(i)).c_str(), pop)->Add<engine::ui::Image>();
      // The icons and the pop-up start hidden, so one found active after a spin was switched on by
      // the panel.
      icon->entity().SetActive(false);
      panel->rewardIconList.emplace_back(icon);
    }
    panel->btn_CloseReward = Node("btn_CloseReward", pop);
    panel->btn_GeteReward = Node("btn_GeteReward", pop);
    pop->SetActive(false);
    panel->RewardPanel = pop;
    panel->lastTimes = Node("lastTimes", root)->Add<engine::ui::Text>();
    panel->lastTime = Node("lastTime", root)->Add<engine::ui::Text>();
    return root;
  }

  RotateWheelPanel* Open(const LuckyWheelPool& pool) {
    // The table is copied into a shared one, so callers may pass a temporary straight from
    // Weights.
    controller->LuckyWheelPool = std::make_shared<LuckyWheelPool>(pool);
    // The cast yields null if no wheel panel came back, which is why callers assert on the result
    // before using it.
    auto* panel = dynamic_cast<RotateWheelPanel*>(panels->PushPanel(ComPanelType::RotateWheelPanel, false));
    rt.StepFrames(2);
    // The table is taken once, at the first opening; later cases swap it on the kept panel.
    if (panel) panel->LuckyPool = controller->LuckyWheelPool;
    return panel;
  }
  // A whole spin: about 200 frames.
  void Spin() { rt.StepFrames(210); }
};

TEST_F(WheelWorld, EachSectorPaysItsOwnReward) {
  save().DiamondNum = 100;
  const double revenue = controller->FreshRevenue();
  // With a revenue of zero the money sectors would expect a payment of zero and their amounts
  // would prove nothing.
  ASSERT_GT(revenue, 0);
  struct Case {
    int sector;
    std::vector<std::pair<int, double>> paid;  // through the reward panel
    float speed, speedTime, incomeTime, income;
    int guns;
  };
  // Money prizes are seconds of revenue: 14400 is four hours, and six times that is a full day.
  // Sectors 0, 2 and 4 pay nothing through the reward panel; they change the save directly, so
  // their paid list must stay empty.
  const std::vector<Case> cases = {
      {0, {}, 2, 150, 0, 1, 0}, {1, {{0, revenue * 14400}}, 1, 0, 0, 1, 0},
      {2, {}, 1, 0, 0, 1, 4},   {3, {{20, 0}}, 1, 0, 0, 1, 0},
      {4, {}, 1, 0, 60, 5, 0},  {5, {{0, revenue * 14400 * 6}}, 1, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    // The save outlives each case, so the boosts go back to neutral first. Otherwise the speed of
    // 2 won on sector 0 would still be there when sector 1 expects 1.
    save().speed = 1;
    save().LastSpeedTime = 0;
    save().LastIncomeTime = 0;
    save().income = 1;
    save().isInWheelIncome = false;
    save().NeedSendGunNum = 0;
    paid.clear();
    // Every weight on the one sector: the draw, whatever it is, lands there.
    std::vector<int> weights(6, 0);
    weights[static_cast<size_t>(c.sector)] = 100;
    RotateWheelPanel* panel = Open(Weights(weights));
    ASSERT_NE(panel, nullptr);
    const int diamonds = save().DiamondNum;
    panel->Rotate(false);
    // Checked before any frame is stepped: the price of five is taken when the spin starts, not
    // when it ends.
    EXPECT_EQ(save().DiamondNum, diamonds - 5);
    EXPECT_TRUE(panel->isRotate);
    Spin();
    EXPECT_FALSE(panel->isRotate);
    EXPECT_EQ(panel->whtchReward, c.sector);
    EXPECT_EQ(panel->lastOpen, c.sector);
    EXPECT_EQ(paid, c.paid);
    EXPECT_FLOAT_EQ(save().speed, c.speed);
    // The boosts' clocks have run for the rest of the spin's frames.
    EXPECT_NEAR(save().LastSpeedTime, c.speedTime, 1.0f);
    EXPECT_NEAR(save().LastIncomeTime, c.incomeTime, 1.0f);
    EXPECT_FLOAT_EQ(save().income, c.income);
    EXPECT_EQ(save().NeedSendGunNum, c.guns);
    EXPECT_TRUE(panel->RewardPanel->activeSelf()) << "the result pop-up opens";
    EXPECT_EQ(panel->textReward->text(), "Prize" + std::to_string(c.sector + 1));
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(panel->rewardIconList[static_cast<size_t>(i)]->entity().activeSelf(), i == c.sector) << i;
    // The spin ends on the sector's stop range, after four whole turns.
    const float stop = panel->spunDegrees() - 1440;
    // The stop range is 56 degrees wide, a little less than the 60 degrees of a sixth of the
    // wheel. The extra 0.05 allows for rounding in the summed turn.
    EXPECT_GE(stop, panel->minEuler[static_cast<size_t>(c.sector)] - 0.05f);
    EXPECT_LE(stop, panel->minEuler[static_cast<size_t>(c.sector)] + 56.05f);
    // The pop-up has to be gone before the next case, or that case would find it active without
    // its own spin having opened it.
    panel->CloseRewardPanel();
    rt.StepSeconds(0.2);
    EXPECT_FALSE(panel->RewardPanel->activeSelf());
  }
}

TEST_F(WheelWorld, TheFirstFrameTurnsAHundredthOfTheWholeTurn) {
  save().DiamondNum = 5;
  RotateWheelPanel* panel = Open(Weights({100, 0, 0, 0, 0, 0}));
  ASSERT_NE(panel, nullptr);
  panel->Rotate(false);
  // Read without stepping a frame, so the first slice is turned inside Rotate itself. A whole turn
  // of 1470 degrees, for example, would give 14.7 here.
  const float first = panel->spunDegrees();
  Spin();
  EXPECT_NEAR(first, panel->spunDegrees() / 100, 1e-3f);
  EXPECT_EQ(save().DiamondNum, 0);
}

// Ten diamonds pay for exactly two spins. The clock gets 60 s twice, less what the first boost
// uses up during the second spin, while the income stays at 5 instead of becoming 25.
TEST_F(WheelWorld, ASecondIncomeBoostAddsTimeButNotTheMultiplierAgain) {
  save().DiamondNum = 10;
  RotateWheelPanel* panel = Open(Weights({0, 0, 0, 0, 100, 0}));
  panel->Rotate(false);
  Spin();
  panel->Rotate(false);
  Spin();
  EXPECT_NEAR(save().LastIncomeTime, 120, 5.0f);
  EXPECT_GT(save().LastIncomeTime, 110);
  EXPECT_FLOAT_EQ(save().income, 5);
}

TEST_F(WheelWorld, WithoutDiamondsThePaidSpinOnlyOffersAVideo) {
  const ExpectFaults declared{"ItemAd未找到"};
  // One diamond short of the price: the spin must not start and the four must stay untouched.
  save().DiamondNum = 4;
  RotateWheelPanel* panel = Open(Weights({100, 0, 0, 0, 0, 0}));
  panel->Rotate(false);
  EXPECT_FALSE(panel->isRotate);
  EXPECT_EQ(save().DiamondNum, 4);
}

TEST_F(WheelWorld, VideoSpinsCountDownAndTheWindowStartsWithTheFirst) {
  save().CurDayLastRotateWheelTimes = 0;
  // Nine hours ago is past the eight-hour window, so opening refills the spins, and the clock
  // shows the full eight hours until a spin starts it.
  save().LastRotateWheelTime = engine::DateTime::Now().AddSeconds(-9 * 3600.0);
  RotateWheelPanel* panel = Open(Weights({100, 0, 0, 0, 0, 0}));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(save().CurDayLastRotateWheelTimes, 3) << "the window is over: refilled";
  EXPECT_EQ(panel->lastTime->text(), "08:00:00");
  std::vector<std::string> shown;
  engine::DateTime started;
  for (int spin = 0; spin < 3; ++spin) {
    panel->Rotate(true);
    // Read before the spin runs, because the count already drops when the video spin starts.
    shown.push_back(panel->lastTimes->text());
    if (spin == 0) started = save().LastRotateWheelTime;
    Spin();
    panel->CloseRewardPanel();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"[2/3]", "[1/3]", "[0/3]"}));
  EXPECT_EQ(save().LastRotateWheelTime, started) << "only the first spin starts the window";
  // Equal stamps alone would also pass if no spin had written one; this rules out the
  // nine-hour-old value set above.
  EXPECT_GT(started, engine::DateTime::Now().AddSeconds(-60));
  // The countdown runs on the open wheel.
  rt.StepFrames(2);
  // Only the hour is compared, so the check doesn't depend on how many seconds the spins took.
  EXPECT_EQ(panel->lastTime->text().substr(0, 3), "07:");
  // The grey look comes at the next entry.
  panels->PopPanel();
  rt.StepSeconds(0.5);
  Open(Weights({100, 0, 0, 0, 0, 0}));
  EXPECT_EQ(panel->btn_Free->Get<engine::ui::Image>()->sprite(), panel->Gray);
}

TEST_F(WheelWorld, TheWindowRefillsOnlyOnceItIsOver) {
  struct Case {
    double agoSeconds;
    int spins;
  };
  // One minute inside the window keeps the single spin left; one second past it brings back all
  // three.
  for (const Case& c : {Case{7 * 3600 + 59 * 60, 1}, Case{8 * 3600 + 1, 3}}) {
    SCOPED_TRACE(c.agoSeconds);
    save().CurDayLastRotateWheelTimes = 1;
    save().LastRotateWheelTime = engine::DateTime::Now().AddSeconds(-c.agoSeconds);
    RotateWheelPanel* panel = Open(Weights({100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(save().CurDayLastRotateWheelTimes, c.spins);
    EXPECT_EQ(panel->siBeginCalculateTime, c.spins == 1) << "the countdown runs only inside the window";
    // The window is judged on opening, so the panel is popped and given time to close before the
    // next case enters it.
    panels->PopPanel();
    rt.StepSeconds(0.5);
  }
}

TEST_F(WheelWorld, ClosingIsRefusedDuringASpinAndAClosedWheelStaysClosed) {
  save().DiamondNum = 5;
  RotateWheelPanel* panel = Open(Weights({0, 0, 0, 100, 0, 0}));
  panel->Rotate(false);
  panel->Close();
  EXPECT_TRUE(panels->IsOnStack(panel)) << "a spin holds the wheel open";
  Spin();
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{20, 0}})) << "the reward still arrives";
  panel->Close();
  rt.StepSeconds(0.5);
  EXPECT_FALSE(panels->IsOnStack(panel));
  // The window ends while the wheel is closed: its clock does not bring it back.
  save().LastRotateWheelTime = engine::DateTime::Now().AddSeconds(-9 * 3600.0);
  rt.StepSeconds(1);
  EXPECT_FALSE(panels->IsOnStack(panel));
  // A reopened wheel would have been scaled up again, so a zero scale shows that it was not
  // brought back unnoticed.
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0) << "still scaled away";
}

TEST_F(WheelWorld, TheVideoWaitEndsWhenTheWheelCloses) {
  // A full count in a window that has just begun: opening has nothing to refill, so a final count
  // of 3 means that no video spin was used.
  save().CurDayLastRotateWheelTimes = 3;
  save().LastRotateWheelTime = engine::DateTime::Now();
  GameManager::Instance();
  engine::Entity::Create("ADMgr")->Add<ADMgr>();
  rt.StepFrames(1);
  RotateWheelPanel* panel = Open(Weights({100, 0, 0, 0, 0, 0}));
  // No video is ready yet, which keeps the wait pending until the panel is popped.
  ADMgr::instance->GetVideo = false;
  panel->WatchVideo();
  EXPECT_TRUE(panel->btn_FreeGray->activeSelf()) << "the grey twin while the video is awaited";
  panels->PopPanel();
  rt.StepSeconds(0.5);
  // A video arrives after the close: the wait was stopped with the wheel, so it never ends (its
  // end would restore the button) and nothing is offered or spun.
  ADMgr::instance->GetVideo = true;
  // Long enough for a wait that was still running to notice the video and act on it.
  rt.StepSeconds(12);
  EXPECT_TRUE(panel->btn_FreeGray->activeSelf());
  EXPECT_FALSE(panel->isRotate);
  EXPECT_EQ(save().CurDayLastRotateWheelTimes, 3);
}

}  // namespace
