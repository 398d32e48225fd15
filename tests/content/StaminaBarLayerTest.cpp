// The stamina bar is part of the screen the pop-ups cover: with the bar showing, every pop-up of
// the home screen and of a level draws its dim and card over the bar, and the refill offer
// still draws over the pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "foundation/ComEventCenter.h"
#include "foundation/ComPanelType.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/play/ShootingUI.h"
#include "shooting/play/UIManager.h"
#include "shooting/play/UIbBasic.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

bool Inside(const engine::Entity& e, const engine::Entity& root) {
  for (const engine::Transform* t = &e.transform(); t; t = t->parent())
    if (&t->entity() == &root) return true;
  return false;
}

// Where the graphics under `root` fall in the draw order (back to front).
struct Span {
  long first = -1, last = -1;
};
Span DrawnAt(const engine::Entity& root) {
  Span span;
  const auto& entries = engine::ui::DrawList::Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (Inside(entries[i].graphic->entity(), root)) {
      if (span.first < 0) span.first = static_cast<long>(i);
      span.last = static_cast<long>(i);
    }
  return span;
}

void ExpectCovers(const engine::Entity& panel, const TiliManager& meter) {
  const Span pop = DrawnAt(panel), bar = DrawnAt(*meter.tiliSlider);
  ASSERT_GE(pop.first, 0) << panel.name() << " draws nothing";
  ASSERT_GE(bar.first, 0) << "the bar draws nothing";
  EXPECT_LT(bar.last, pop.first) << panel.name() << ": the stamina bar is drawn over the pop-up";
}

TEST(StaminaBarLayer, EveryHomePopUpCoversTheBarAndTheRefillOfferStaysOnTop) {
  const PartialWorldFaults partialWorld;
  World w;
  engine::Scenes::Load("demo");
  w.Frames(3);
  ASSERT_EQ(engine::Scenes::ActiveName(), "demo");
  TiliManager* found = TiliManager::Find();
  ASSERT_NE(found, nullptr);
  TiliManager& meter = *found;
  meter.AddTili(0);  // the bar shows, as after a merge
  std::vector<std::string> covered;
  for (int kind = 0; kind <= static_cast<int>(ComPanelType::ConfigPanel); ++kind) {
    const auto type = static_cast<ComPanelType>(kind);
    if (type == ComPanelType::SelectPanel_InFight || type == ComPanelType::SamplePanel) continue;  // level-only
    PanelBase* panel = nullptr;
    if (type == ComPanelType::RewardPanel) {
      // The reward panel opens with something to pay, as every reward of the home screen sends it.
      ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 5, 1000.0);
      panel = PanelManager::Instance()->GetPopPeek();
    } else {
      panel = PanelManager::Instance()->PushPanel(type, false);
    }
    if (!panel) continue;
    w.Frames(1);
    meter.AddTili(0);  // the bar stays up across the pop-ups
    {
      SCOPED_TRACE(NameOf(type));
      ExpectCovers(panel->entity(), meter);
      if (type == ComPanelType::LevelUpPanel) {
        // Out of stamina over a pop-up: the offer is the one thing to press.
        meter.ShowRVgetTili();
        EXPECT_GT(DrawnAt(*meter.watchrvpanel).first, DrawnAt(panel->entity()).last);
        meter.CloseOffer();
      }
    }
    covered.push_back(NameOf(type));
    PanelManager::Instance()->ClosePanel(type);
    w.Frames(1);
  }
  for (const char* kind : {"LevelUpPanel", "UnlockPanel", "RewardPanel", "RotateWheelPanel", "GiftBoxPanel"})
    EXPECT_NE(std::find(covered.begin(), covered.end(), kind), covered.end()) << kind << " was not opened";
}

engine::Entity* LevelPanel(GamEnum::PanelType kind) {
  UIManager::_instance->OpenPanel(kind);
  UIbBasic* panel = UIManager::_instance->PanelOf(kind);
  return panel ? &panel->entity() : nullptr;
}

// The level's own panels, and the gun choice on the level's pop-up layer.
TEST(StaminaBarLayer, TheLevelsPopUpsCoverTheBar) {
  struct Case {
    const char* what;
    engine::Entity* (*open)();
  };
  const Case cases[] = {
      {"result panel", [] { return LevelPanel(GamEnum::PanelType::LevelUpGiveCoinPanel); }},
      {"try-again panel", [] { return LevelPanel(GamEnum::PanelType::TryAgainUI); }},
      {"gun choice",
       []() -> engine::Entity* {
         SaveDataCom::Instance().HaveComputeEnterGame = true;
         ShootingUI* hud = engine::FindFirst<ShootingUI>();
         if (!hud) return nullptr;
         hud->ClickChange();
         PanelBase* top = PanelManager::Instance()->GetPopPeek();
         return top ? &top->entity() : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Player* player = w.Load();
    ASSERT_NE(player, nullptr);
    World::GiveStandInGun(*player);
    w.Frames(6);
    w.Press();  // a shot spends a point: the bar shows
    w.Release();
    TiliManager* found = TiliManager::Find();
    ASSERT_NE(found, nullptr);
    TiliManager& meter = *found;
    ASSERT_TRUE(meter.tiliSlider && meter.tiliSlider->activeInHierarchy());
    engine::Entity* panel = c.open();
    ASSERT_NE(panel, nullptr);
    w.Frames(1);
    ExpectCovers(*panel, meter);
  }
}

}  // namespace
