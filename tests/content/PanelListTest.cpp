#include <gtest/gtest.h>

#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"

namespace {

TEST(PanelList, TemplatesByPathReachThePanelStackByName) {
  engine::Runtime rt;
  EXPECT_TRUE(content::RegisterComPanelTemplates().empty()) << "the game has no home-screen panel";
  for (const char* kind : {"StorePanel", "SpeedPanel"})
    engine::Templates::Register(std::string(content::kComPanelFolder) + "/" + kind, [kind] {
      engine::Entity* root = engine::Entity::Create(kind);
      root->Add<PanelBase>();
      return root;
    });
  EXPECT_EQ(content::ComPanelTemplatePaths(),
            (std::vector<std::string>{"ComPanels/SpeedPanel", "ComPanels/StorePanel"}));

  auto* controller = engine::Entity::Create("Controller")->Add<ComposeGameController>();
  controller->PanelList.emplace_back(engine::Entity::Create("Stale"));
  engine::LogCapture log;
  EXPECT_EQ(content::FillPanelList(*controller, {"ComPanels/StorePanel", "ComPanels/Missing", "ComPanels/SpeedPanel"}),
            2);
  EXPECT_TRUE(log.ContainsError("ComPanels/Missing"));
  ASSERT_EQ(controller->PanelList.size(), 2u) << "the list is replaced, not added to";
  EXPECT_EQ(controller->PanelList[0]->name(), "StorePanel");
  EXPECT_EQ(controller->PanelList[1]->name(), "SpeedPanel");

  PanelBase* speed = PanelManager::Instance()->PushPanel(ComPanelType::SpeedPanel, false);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->entity().name(), "SpeedPanel");
  EXPECT_EQ(PanelManager::Instance()->PushPanel(ComPanelType::VIPPanel, false), nullptr);
}

}  // namespace
