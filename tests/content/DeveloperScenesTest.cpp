// The developer scenes from the home screen's level set-up: the free-move button loads the scene
// the configuration names with the free-move rig in it, the sniper button the prototype's scene,
// neither is among the normal scene choices, and the home scene's kept deep-link object stays one.
#include <algorithm>
#include <string>

#include "content/scenes/FreeMoveScene.h"
#include "content/scenes/SniperScene.h"
#include "engine/core/Runtime.h"
#include "foundation/Configuration.h"
#include "foundation/DeepLink.h"
#include "merge/ComposeUIManager.h"
#include "panels/ConfigPanel.h"
#include "shooting/play/FreeMovePlayer.h"
#include "shooting/play/Sniper.h"
#include "tests/content/HomeMenuWorld.h"

namespace {

class DeveloperScenes : public content_test::HomeMenuWorld {
 protected:
  ConfigPanel* SetUpPanel() {
    Home();
    engine::FindFirst<ComposeUIManager>()->ShowConfigPanel();
    rt.StepSeconds(1);
    return dynamic_cast<ConfigPanel*>(PanelManager::Instance()->GetPopPeek());
  }
  std::string Active() { return rt.activeScene() ? rt.activeScene()->name() : std::string(); }
};

TEST_F(DeveloperScenes, TheFreeMoveButtonLoadsTheConfiguredSceneWithTheRig) {
  ConfigPanel* panel = SetUpPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(GameManager::Instance()->Config->AdSceneName, content::free_move::kScene);
  const auto& normal = panel->_SimpleName;
  EXPECT_EQ(std::count(normal.begin(), normal.end(), std::string(content::free_move::kScene)), 0);
  panel->FreeMove();
  rt.StepSeconds(6);
  EXPECT_EQ(Active(), content::free_move::kScene);
  EXPECT_EQ(GameManager::Instance()->LevelType, GamEnum::eLevelType::FreeMove);
  ASSERT_NE(FreeMovePlayer::_instance.Get(), nullptr);
  EXPECT_FALSE(FreeMovePlayer::_instance->handleInput());
}

TEST_F(DeveloperScenes, TheSniperButtonLoadsThePrototypesScene) {
  ConfigPanel* panel = SetUpPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->btn_Sniper.Get());
  panel->Sniper();
  rt.StepSeconds(6);
  EXPECT_EQ(Active(), content::sniper_scene::kScene);
  EXPECT_NE(engine::FindFirst<Sniper>(), nullptr);
}

TEST_F(DeveloperScenes, TheHomeScenesDeepLinkIsKeptAndStaysOne) {
  Home();
  ASSERT_EQ(engine::FindAll<DeepLink>().size(), 1u);
  engine::Ref<DeepLink> kept(engine::FindFirst<DeepLink>());
  engine::Scenes::Load(content::sniper_scene::kScene);
  rt.StepSeconds(1);
  EXPECT_TRUE(kept.Get()) << "kept across the scene load";
  engine::Scenes::Load("demo");
  rt.StepSeconds(3);
  EXPECT_EQ(engine::FindAll<DeepLink>().size(), 1u) << "the home scene's second one removed itself";
  EXPECT_EQ(engine::FindFirst<DeepLink>(), kept.Get());
}

}  // namespace
