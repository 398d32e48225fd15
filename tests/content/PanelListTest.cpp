/*
 * Checks the route from registered panel templates to the panel stack: paths are collected from
 * the panel folder, FillPanelList turns them into the controller's list, and PanelManager pushes a
 * panel by its kind. The first test uses two small templates of its own, while the others register
 * the game's real content. The link between the steps is the name, since the last part of a path,
 * the template's name and the kind's name have to agree. The home screen's document is held to the
 * same set of templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "foundation/ComEventCenter.h"
#include "foundation/ComPanelType.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "tests/ExpectFaults.h"

namespace {

// RegisterAll is not called here, as the exact path list expected below relies on the folder
// holding just the two templates registered by the loop.
TEST(PanelList, TemplatesByPathReachThePanelStackByName) {
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  for (const char* kind : {"StorePanel", "SpeedPanel"})
    engine::Templates::Register(std::string(content::kComPanelFolder) + "/" + kind, [kind] {
      engine::Entity* root = engine::Entity::Create(kind);
      root->Add<PanelBase>();
      return root;
    });
  // The paths come back sorted by name, not in the order of registration: StorePanel was
  // registered first but is listed second.
  EXPECT_EQ(content::ComPanelTemplatePaths(),
            (std::vector<std::string>{"ComPanels/SpeedPanel", "ComPanels/StorePanel"}));

  auto* controller = engine::Entity::Create("Controller")->Add<ComposeGameController>();
  // An entry left from before, to show that filling clears the list: with it kept, the size below
  // would be 3 instead of 2.
  controller->PanelList.emplace_back(engine::Entity::Create("Stale"));
  engine::LogCapture log;
  // The missing path sits in the middle to show that it is logged and skipped without ending the
  // fill. The count returned covers just the templates found, and the list keeps the order given,
  // Store before Speed.
  EXPECT_EQ(content::FillPanelList(*controller, {"ComPanels/StorePanel", "ComPanels/Missing", "ComPanels/SpeedPanel"}),
            2);
  EXPECT_TRUE(log.ContainsError("ComPanels/Missing"));
  ASSERT_EQ(controller->PanelList.size(), 2u) << "the list is replaced, not added to";
  EXPECT_EQ(controller->PanelList[0]->name(), "StorePanel");
  EXPECT_EQ(controller->PanelList[1]->name(), "SpeedPanel");

  PanelBase* speed = PanelManager::Instance()->PushPanel(ComPanelType::SpeedPanel, false);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->entity().name(), "SpeedPanel");
  // A kind with no template in the list gives null instead of a panel.
  EXPECT_EQ(PanelManager::Instance()->PushPanel(ComPanelType::VIPPanel, false), nullptr);
}

// The game's own home-screen panels: each template under the folder is named as a panel kind and
// carries a panel, and the home screen's list holds every one of them.
TEST(PanelList, TheGameShipsItsHomeScreenPanelsUnderTheirKindsNames) {
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  content::RegisterAll();
  const std::vector<std::string> paths = content::ComPanelTemplatePaths();
  // These kinds are a minimum: a further template in the folder passes here and is still checked
  // by the loop below.
  for (const char* kind : {"ADGiftPanel", "AirDropPanel", "GiftBoxPanel", "GoodCommentPanel", "LevelUpPanel",
                           "NoDiamondTipsPanel", "OfflinePanel", "PlayerLevelPanel", "RewardPanel", "RotateWheelPanel",
                           "SamplePanel", "SelectPanel", "SpeedPanel", "StorePopPanel", "TutorialPanel", "UnlockPanel"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::string(content::kComPanelFolder) + "/" + kind), paths.end())
        << kind;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string name = path.substr(path.rfind('/') + 1);
    bool isKind = false;
    // Walks the enum by value from 0 up to ConfigPanel. A kind declared after ConfigPanel would
    // not be reached, so its template would be reported as having no kind.
    for (int v = 0; v <= static_cast<int>(ComPanelType::ConfigPanel); ++v)
      isKind = isKind || NameOf(static_cast<ComPanelType>(v)) == name;
    EXPECT_TRUE(isKind) << "the stack finds a template by its kind's name";
    engine::Entity* tpl = engine::Templates::Get(path);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->name(), name);
    EXPECT_NE(tpl->GetInChildren<PanelBase>(true), nullptr) << "a template carries its panel";
  }
  auto* controller = engine::Entity::Create("Controller")->Add<ComposeGameController>();
  // An equal count means that no path was skipped as missing.
  EXPECT_EQ(content::FillPanelList(*controller, paths), static_cast<int>(paths.size()));
}

// The home screen's doc names the panels that ship and those not built yet: both lists follow
// the registered templates.
TEST(PanelList, TheHomeDocNamesThePanelsThatShipAndThoseNotBuilt) {
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  content::RegisterAll();
  // The document is found relative to the assets folder, as docs/ is expected beside it.
  std::ifstream doc(engine::Assets::Root().parent_path() / "docs/game/home.md");
  ASSERT_TRUE(doc) << "docs/game/home.md";
  // The backticked names of the list item that starts with `lead`, over its continued lines.
  std::vector<std::string> lines;
  for (std::string line; std::getline(doc, line);) lines.push_back(line);
  // An rfind from position 0 is a prefix test. The item starts at the line beginning with `lead`
  // and goes on while lines are indented by two spaces, so a list that wraps must keep that indent
  // or its later names are lost.
  auto names = [&](const std::string& lead) {
    std::string item;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(lead, 0) == 0)
        for (size_t j = i; j < lines.size() && (j == i || lines[j].rfind("  ", 0) == 0); ++j) item += lines[j];
    std::vector<std::string> out;
    // Takes the backticks in pairs. In "`A`, `B`" the first pair is at 0 and 2; setting `at` to
    // the closing one makes the next search start at 3, so the text between names isn't read as a
    // name. An unpaired backtick ends the scan.
    for (size_t at = item.find('`'); at != std::string::npos; at = item.find('`', at + 1)) {
      const size_t end = item.find('`', at + 1);
      if (end == std::string::npos) break;
      out.push_back(item.substr(at + 1, end - at - 1));
      at = end;
    }
    return out;
  };
  const std::vector<std::string> shipped = names("- Shipped:"), missing = names("- Not built yet:");
  // Without this, a reworded lead would give an empty list and the loop over it would check
  // nothing. The second list may be empty, as it will be once every panel is built.
  ASSERT_FALSE(shipped.empty()) << "the doc lists the panels that ship";
  const std::vector<std::string> paths = content::ComPanelTemplatePaths();
  auto registered = [&](const std::string& kind) {
    return std::find(paths.begin(), paths.end(), std::string(content::kComPanelFolder) + "/" + kind) != paths.end();
  };
  for (const std::string& kind : shipped) EXPECT_TRUE(registered(kind)) << kind << " is listed as shipped";
  for (const std::string& kind : missing)
    EXPECT_FALSE(registered(kind)) << kind << " ships now: move it to the doc's list of panels that ship";
  // The other direction: with the check of the shipped names above, the document's list and the
  // registered templates must match exactly.
  for (const std::string& path : paths) {
    const std::string kind = path.substr(path.rfind('/') + 1);
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), kind), shipped.end()) << kind << " ships: the doc names it";
  }
}

}  // namespace
