// The reward panel: the hand-over from the home screen, the fly-in, the credits at 1.5 s and
// 1.8 s and on destroy, rewards that come while one is pending, and the panel leaving the stack
// with its sender while its flight goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "panels/RewardPanel.h"
#include "tests/ExpectFaults.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RewardPanelTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  ComposeGameController* controller = nullptr;
  ComposeUIManager* home = nullptr;  // only its reward hand-over is used
  PanelManager* panels = nullptr;
  engine::Entity* coinTarget = nullptr;
  engine::Entity* diamondTarget = nullptr;
  engine::Entity* sender = nullptr;  // a plain panel that pays a reward

  void SetUp() override {
    log.SetQuiet(true);
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    engine::Random::SetSeed(7);
    SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
    SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
    engine::Templates::Register("Test/RewardPanel", BuildPanel);
    engine::Templates::Register("Test/SenderPanel", [] {
      engine::Entity* root = engine::Entity::CreateWith<engine::ui::UiTransform>("StorePanel");
      root->Add<PanelBase>();
      return root;
    });
    engine::Scenes::Register("home", [this] { BuildHome(); });
    engine::Scenes::Register("empty", [] {});
    engine::Scenes::Load("home");
    rt.StepFrames(2);
  }
  void TearDown() override {
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    engine::Templates::UnregisterAll();
  }

  // The panel as the scene data gives it: two icon templates, two amount texts, the effects.
  static engine::Entity* BuildPanel() {
    engine::Entity* root = engine::Entity::CreateWith<engine::ui::UiTransform>("RewardPanel");
    auto* panel = root->Add<RewardPanel>();
    auto node = [root](const char* name, engine::Vector3 at) {
      engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &root->transform());
      e->transform().SetLocalPosition(at);
      return e;
    };
    panel->Diamond = node("Diamond", {0, 140, 0});
    panel->Diamond->Add<engine::ui::Image>();
    panel->Diamond->SetActive(false);
    panel->Coins = node("Coins", {0, -140, 0});
    panel->Coins->Add<engine::ui::Image>();
    panel->Coins->SetActive(false);
    panel->count_Diamond = node("count_Diamond", {0, 60, 0})->Add<engine::ui::Text>();
    panel->count_Diamond->entity().SetActive(false);
    panel->count_Coin = node("count_Coin", {0, -220, 0})->Add<engine::ui::Text>();
    panel->count_Coin->entity().SetActive(false);
    panel->particle = node("particle", {0, 0, 0});
    panel->DiamondEffect = node("DiamondEffect", {0, 0, 0});
    panel->CoinEffect = node("CoinEffect", {0, 0, 0});
    return root;
  }

  void BuildHome() {
    GameManager::Instance();
    controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
    engine::Entity* canvas = engine::Entity::CreateWith<engine::ui::UiTransform>("Canvas");
    engine::Entity::CreateWith<engine::ui::UiTransform>("PopUpWindows", &canvas->transform());
    coinTarget = engine::Entity::CreateWith<engine::ui::UiTransform>("CoinIcon", &canvas->transform());
    coinTarget->transform().SetPosition({-430, 890, 0});
    diamondTarget = engine::Entity::CreateWith<engine::ui::UiTransform>("DiamondIcon", &canvas->transform());
    diamondTarget->transform().SetPosition({-60, 890, 0});
    controller->coinsImage = coinTarget;
    controller->diamondImage = diamondTarget;
    controller->PanelList = {engine::Templates::Get("Test/RewardPanel"), engine::Templates::Get("Test/SenderPanel")};
    engine::Entity* screen = engine::Entity::Create("Home");
    screen->SetActive(false);  // never started: only the hand-over is called
    home = screen->Add<ComposeUIManager>();
    panels = PanelManager::Instance();
  }

  SaveDataCom& save() { return SaveDataCom::Instance(); }
  RewardPanel* Panel() { return dynamic_cast<RewardPanel*>(panels->GetUI(ComPanelType::RewardPanel)); }
  // The icon copies flying now, of one currency (the hidden templates are not counted).
  int Flying(bool diamonds) {
    RewardPanel* panel = Panel();
    if (!panel) return 0;
    int n = 0;
    for (const auto& copy : diamonds ? panel->FlyPool_Diamond : panel->FlyPool_Coin)
      if (copy && copy->activeSelf()) ++n;
    return n;
  }
  void Reward(int diamonds, double coins) {
    ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamonds, coins);
  }
  void Listen() {
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel,
                                CallBack<int, double>(home, &ComposeUIManager::OpenRewardPanel));
  }
  // Game time since `start`, stepped a frame at a time up to `until`.
  void StepTo(double start, double until) {
    while (engine::Time::time() - start < until - 1e-6) rt.Step(kFrame);
  }
};

TEST_F(RewardPanelTest, EachCurrencyIsCreditedAsItsFlightEnds) {
  struct Case {
    const char* what;
    int diamonds;
    double coins;
  };
  const Case cases[] = {{"diamonds only", 5, 0}, {"coins only", 0, 1000}, {"both", 5, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save().DiamondNum = 10;
    save().CoinsNum = 20;
    Listen();
    const double start = engine::Time::time();
    Reward(c.diamonds, c.coins);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(controller->DiamondCount, c.diamonds);
    EXPECT_DOUBLE_EQ(controller->CoinCount, c.coins);
    // The diamond icons spread after 0.1 s, the coin icons 0.3 s later.
    StepTo(start, 0.12);
    EXPECT_EQ(Flying(true), c.diamonds ? RewardPanel::kFlyCount : 0);
    EXPECT_EQ(Flying(false), 0);
    StepTo(start, 0.42);
    EXPECT_EQ(Flying(false), c.coins != 0 ? RewardPanel::kFlyCount : 0);
    // Nothing is credited before its flight ends.
    StepTo(start, 1.48);
    EXPECT_EQ(save().DiamondNum, 10);
    EXPECT_EQ(save().CoinsNum, 20);
    StepTo(start, 1.5 + 2 * kFrame);
    EXPECT_EQ(save().DiamondNum, 10 + c.diamonds);
    EXPECT_EQ(controller->DiamondCount, 0);
    EXPECT_EQ(Flying(true), 0);  // the spent copies are gone
    StepTo(start, 1.78);
    EXPECT_EQ(save().CoinsNum, 20);
    StepTo(start, 1.8 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(save().CoinsNum, 20 + c.coins);
    EXPECT_EQ(controller->CoinCount, 0);
    // And never again.
    rt.StepSeconds(2);
    EXPECT_EQ(save().DiamondNum, 10 + c.diamonds);
    EXPECT_DOUBLE_EQ(save().CoinsNum, 20 + c.coins);
    ComEventCenter::Clear();
  }
}

TEST_F(RewardPanelTest, TheIconsSpreadAroundTheirTemplateAndFlyToTheCounter) {
  Listen();
  Reward(3, 0);
  RewardPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  rt.StepSeconds(0.15);
  ASSERT_EQ(panel->FlyPool_Diamond.size(), static_cast<size_t>(RewardPanel::kFlyCount));
  const engine::Vector3 at = panel->Diamond->transform().localPosition();
  bool spread = false;
  for (const auto& copy : panel->FlyPool_Diamond) {
    const engine::Vector3 p = copy->transform().localPosition();
    EXPECT_GE(p.x - at.x, -80);
    EXPECT_LE(p.x - at.x, 79);
    EXPECT_GE(p.y - at.y, -50);
    EXPECT_LE(p.y - at.y, 49);
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(copy->transform().parent(), panel->Diamond->transform().parent());
    spread = spread || p != at;
  }
  EXPECT_TRUE(spread);
  // Half-way through its flight the first icon is between where it was and the counter.
  const engine::Ref<engine::Entity> first = panel->FlyPool_Diamond.front();
  const engine::Vector3 from = first->transform().position();
  rt.StepSeconds(0.25 + 0.25);
  const engine::Vector3 mid = first->transform().position();
  const engine::Vector3 goal = diamondTarget->transform().position();
  EXPECT_LT(glm::length(mid - goal), glm::length(from - goal));
  EXPECT_LT(first->transform().localScale().x, 1.0f);
  // The amount text copy shows the pending amount and follows the icons.
  ASSERT_TRUE(panel->countObj_Diamond);
  EXPECT_EQ(panel->countObj_Diamond->Get<engine::ui::Text>()->text(), "3");
}

TEST_F(RewardPanelTest, LeavingTheSceneDuringTheFlightCreditsWhatIsPending) {
  save().DiamondNum = 1;
  save().CoinsNum = 2;
  Listen();
  Reward(5, 1000);
  rt.StepSeconds(1.0);
  EXPECT_EQ(save().DiamondNum, 1);
  engine::Scenes::Load("empty");
  rt.StepFrames(2);
  EXPECT_EQ(save().DiamondNum, 6);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1002);
  rt.StepSeconds(2);
  EXPECT_EQ(save().DiamondNum, 6);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1002);
}

TEST_F(RewardPanelTest, TwoRewardsInOneFlyInAreBothPaidOnce) {
  save().DiamondNum = 0;
  save().CoinsNum = 0;
  Listen();
  const double start = engine::Time::time();
  Reward(5, 100);
  StepTo(start, 0.5);
  Reward(3, 50);  // a second sender while the first pair is in the air
  EXPECT_EQ(controller->DiamondCount, 8);
  EXPECT_DOUBLE_EQ(controller->CoinCount, 150);
  EXPECT_EQ(controller->DiamondCountStr, "8");
  StepTo(start, 1.5 + 2 * kFrame);
  EXPECT_EQ(save().DiamondNum, 8);
  StepTo(start, 1.8 + 2 * kFrame);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 150);
  // The second flight ends with nothing left to credit.
  rt.StepSeconds(3);
  EXPECT_EQ(save().DiamondNum, 8);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 150);
}

TEST_F(RewardPanelTest, ASenderThatPaysThenClosesTakesThePanelOffTheStackAndTheFlightGoesOn) {
  struct Case {
    const char* what;
    bool popFirst;  // the sender closes itself before it pays
  };
  for (const Case& c : {Case{"pays, then closes", false}, Case{"closes, then pays", true}}) {
    SCOPED_TRACE(c.what);
    save().DiamondNum = 0;
    save().CoinsNum = 0;
    Listen();
    panels->ClearAll();
    PanelBase* own = panels->PushPanel(ComPanelType::StorePanel, false);
    ASSERT_NE(own, nullptr);
    const double start = engine::Time::time();
    if (c.popFirst) panels->PopPanel();
    Reward(4, 40);
    if (!c.popFirst) panels->PopPanel();  // the reward panel on top goes with the sender under it
    RewardPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Paid last, the reward panel alone stays on the stack; paid first, it left with the sender.
    EXPECT_EQ(panels->panelBases.size(), c.popFirst ? 1u : 0u);
    EXPECT_EQ(panels->IsOnStack(panel), c.popFirst);
    // Leaving the stack neither hides nor shrinks it.
    EXPECT_TRUE(panel->entity().activeSelf());
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1));
    StepTo(start, 1.5 + 2 * kFrame);
    EXPECT_EQ(save().DiamondNum, 4);
    StepTo(start, 1.8 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(save().CoinsNum, 40);
    ComEventCenter::Clear();
  }
}

TEST_F(RewardPanelTest, AZeroRewardOpensThePanelAndShowsNothing) {
  save().DiamondNum = 3;
  Listen();
  GameManager::Instance()->OpenOtherPanel = true;
  Reward(0, 0);
  RewardPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panels->IsOnStack(panel));
  // Its enter leaves the open-panel flag alone; its exit clears it.
  EXPECT_TRUE(GameManager::Instance()->OpenOtherPanel);
  rt.StepSeconds(2);
  EXPECT_EQ(Flying(true) + Flying(false), 0);
  EXPECT_FALSE(panel->countObj_Diamond);
  EXPECT_EQ(save().DiamondNum, 3);
  panels->PopPanel();
  EXPECT_FALSE(GameManager::Instance()->OpenOtherPanel);
}

TEST_F(RewardPanelTest, WithoutAHomeScreenNothingListensAndNothingIsCredited) {
  save().DiamondNum = 3;
  Reward(5, 100);
  rt.StepSeconds(2);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(save().DiamondNum, 3);
  EXPECT_EQ(controller->DiamondCount, 0);
}

}  // namespace
