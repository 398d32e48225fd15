// The reward panel's template: every reference inside its copy, its templates hidden, nothing in
// it that takes the pointer; and "demo" lists it, gives the controller its landing targets and
// bursts, and the zero reward of the start opens it without covering the home screen.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/DemoScene.h"
#include "content/templates/RewardPanelTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "foundation/PanelManager.h"
#include "panels/RewardPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace {

bool Inside(const engine::Entity* object, const engine::Entity& root) {
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->entity() == &root) return true;
  return false;
}

class RewardPanelTemplate : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  void SetUp() override { merge_test::StartBoardWorld(rt, log, 5); }
  void TearDown() override {
    engine::Scenes::Register("empty", [] {});
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
  }
};

TEST_F(RewardPanelTemplate, EveryReferenceIsInsideItsCopyAndNothingTakesThePointer) {
  content::RegisterRewardPanelTemplate();
  engine::Entity* tpl = engine::Templates::Get("ComPanels/RewardPanel");
  ASSERT_TRUE(tpl);
  engine::Entity& copy = *engine::Clone(*tpl);
  EXPECT_EQ(copy.name(), "RewardPanel");
  auto* panel = copy.Get<RewardPanel>();
  ASSERT_TRUE(panel);
  for (engine::Entity* e :
       {panel->Coins.Get(), panel->Diamond.Get(), panel->particle.Get(), panel->CoinEffect.Get(),
        panel->DiamondEffect.Get(), &panel->count_Coin->entity(), &panel->count_Diamond->entity()}) {
    ASSERT_TRUE(e);
    EXPECT_TRUE(Inside(e, copy)) << e->name();
    EXPECT_FALSE(e->activeSelf()) << e->name();  // templates: only their copies show
  }
  for (engine::ui::Graphic* g : copy.GetAllInChildren<engine::ui::Graphic>(true))
    EXPECT_FALSE(g->hitTestable()) << g->entity().name();
}

TEST_F(RewardPanelTemplate, DemoListsThePanelAndItsStartRewardLeavesTheScreenUsable) {
  content::RegisterDemoScene();
  SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
  engine::Scenes::Load("demo");
  rt.StepFrames(2);
  ComposeGameController* controller = ComposeGameController::Instance();
  ASSERT_TRUE(controller);
  bool listed = false;
  for (const auto& t : controller->PanelList) listed = listed || (t && t->name() == "RewardPanel");
  EXPECT_TRUE(listed);
  ASSERT_TRUE(controller->coinsImage);
  ASSERT_TRUE(controller->diamondImage);
  EXPECT_EQ(controller->coinsImage->name(), "CoinIcon");
  EXPECT_EQ(controller->diamondImage->name(), "DiamondIcon");
  EXPECT_TRUE(controller->CoinsParticle);
  EXPECT_TRUE(controller->DiamondParticle);
  // The start's reward (zero on a first run) opened the panel.
  PanelManager* panels = PanelManager::Instance();
  ASSERT_TRUE(panels);
  auto* panel = dynamic_cast<RewardPanel*>(panels->GetUI(ComPanelType::RewardPanel));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panels->IsOnStack(panel));
  EXPECT_EQ(panel->FlyPool_Coin.size() + panel->FlyPool_Diamond.size(), 0u);
}

}  // namespace
