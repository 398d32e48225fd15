// The board's calls to the other managers through their real routes: the panel stack, the
// object pool, the ad wrapper's video flag and the game manager's level flag, with nothing
// replaced.
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "foundation/ADMgr.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "tests/merge/BoardWorld.h"

namespace {

class RealRoutesTest : public board_test::BoardWorld {
 protected:
  ObjectPool* pool = nullptr;
  GameManager* game = nullptr;

  void SetUp() override {
    BoardWorld::SetUp();
    BoardServices::Reset();  // the real routes
    for (ComPanelType type : {ComPanelType::PlayerLevelPanel, ComPanelType::StorePanel, ComPanelType::SpeedPanel})
      engine::Templates::Register("Test/Panels/" + NameOf(type), [type] {
        engine::Entity* root = engine::Entity::Create(NameOf(type));
        root->Add<PanelBase>();
        return root;
      });
    engine::Scenes::Register("demo", [this] {
      BuildDemo();
      engine::Entity::Create("PopUpWindows");
      game = engine::Entity::Create("GameManager")->Add<GameManager>();
      pool = engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
      for (ComPanelType type : {ComPanelType::PlayerLevelPanel, ComPanelType::StorePanel, ComPanelType::SpeedPanel})
        controller->PanelList.emplace_back(engine::Templates::Get("Test/Panels/" + NameOf(type)));
    });
  }

  // The open panels' names, the bottom of the stack first.
  static std::vector<std::string> Stack() {
    std::vector<std::string> out;
    for (const auto& panel : PanelManager::instance->panelBases)
      if (const PanelBase* p = panel.Get()) out.push_back(p->entity().name());
    return out;
  }
};

TEST_F(RealRoutesTest, ClearingEmptiesThePoolAndThePanelStack) {
  FreshSave();
  StartDemo();
  engine::Entity* effect = engine::Entity::Create("Effect");
  ASSERT_NE(pool->CreateObject("spark", effect, 10.0f), nullptr);
  ASSERT_TRUE(BoardServices::PushPanel(ComPanelType::StorePanel));  // the stack is made on first use
  ASSERT_NE(PanelManager::instance.Get(), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"StorePanel"});
  BoardServices::ClearPoolAndPanels();
  EXPECT_TRUE(pool->ObjectsOf("spark").empty());
  EXPECT_TRUE(Stack().empty());
}

TEST_F(RealRoutesTest, ALevelUpOpensThePlayerLevelPanelOnTheStack) {
  FreshSave();
  StartDemo();
  controller->AddExp(controller->NowMaxExp);
  rt.StepFrames(2);
  EXPECT_EQ(save().PlayerLevel, 2);
  EXPECT_EQ(Stack(), std::vector<std::string>{"PlayerLevelPanel"});
  // A type with no template opens nothing and says so.
  log.Clear();
  EXPECT_FALSE(BoardServices::PushPanel(ComPanelType::VIPPanel));
  EXPECT_GE(log.CountErrors(), 1u);
}

TEST_F(RealRoutesTest, ClosingAPanelTakesOutThatOneOnly) {
  FreshSave();
  StartDemo();
  ASSERT_TRUE(BoardServices::PushPanel(ComPanelType::StorePanel));
  ASSERT_TRUE(BoardServices::PushPanel(ComPanelType::SpeedPanel));
  BoardServices::ClosePanel(ComPanelType::StorePanel);
  rt.StepFrames(2);
  EXPECT_EQ(Stack(), std::vector<std::string>{"SpeedPanel"});
  BoardServices::ClosePanel(ComPanelType::StorePanel);  // not open: nothing
  EXPECT_EQ(Stack(), std::vector<std::string>{"SpeedPanel"});
}

TEST_F(RealRoutesTest, TheVideoAndLevelFlagsComeFromTheirManagers) {
  FreshSave();
  StartDemo();
  EXPECT_FALSE(BoardServices::VideoReady());  // no ad wrapper
  auto* ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
  ads->GetVideo = true;
  EXPECT_TRUE(BoardServices::VideoReady());
  ads->GetVideo = false;
  EXPECT_FALSE(BoardServices::VideoReady());
  EXPECT_FALSE(BoardServices::EnteredLevel());
  game->isEnterGame = true;
  EXPECT_TRUE(BoardServices::EnteredLevel());
}

}  // namespace
