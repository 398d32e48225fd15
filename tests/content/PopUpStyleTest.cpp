// Every pop-up's title and main buttons are drawn from the kit's one definition: the level-up
// panel's size and palette.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::ui::Text;

// A root entity has no parent and gives an empty string, so callers can compare the result with a
// name without a null check of their own.
std::string ParentName(const engine::Entity& e) {
  const engine::Transform* parent = e.transform().parent();
  return parent ? parent->entity().name() : std::string();
}

// The text under the template whose path ends with `suffix`, or null.
Text* TextAt(const engine::Entity& root, const std::string& suffix) {
  for (Text* t : root.GetAllInChildren<Text>(true)) {
    const std::string path = t->entity().Path();
    // The length test has to come first: the sizes are unsigned, so for a path shorter than the
    // suffix the subtraction would wrap and compare would throw. The match is by characters, not
    // by whole path steps, and the first hit wins, which is why some suffixes below carry an extra
    // step such as "Card/".
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) return t;
  }
  return nullptr;
}

// Both checks are EXPECTs, so a title wrong in size and colour reports both. The path is printed
// because one template can hold several titles.
void ExpectTitle(const Text& t) {
  EXPECT_EQ(t.fontSize(), content::kit::kTitleFont) << t.entity().Path();
  EXPECT_EQ(t.color(), content::Hex(content::kit::kTitleInk)) << t.entity().Path();
}

TEST(PopUpStyle, EveryPanelsTitleHasTheOneSizeAndColour) {
  // Declared before the runtime, so it is destroyed after it and still stands while the runtime
  // shuts down.
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  content::RegisterAll();
  std::vector<std::string> paths = engine::Templates::PathsIn(content::kComPanelFolder);
  for (const std::string& p : engine::Templates::PathsIn(content::kPanelFolder)) paths.push_back(p);
  int titles = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::Entity* tpl = engine::Templates::Get(path);
    // A fatal check, because the next line dereferences the template; it ends the whole test, not
    // just this path.
    ASSERT_NE(tpl, nullptr);
    for (Text* t : tpl->GetAllInChildren<Text>(true)) {
      // A title: the text on a panel's title band (the kit's "TitleBand", the board pop-ups' "Title").
      const bool onBand = ParentName(t->entity()) == "TitleBand" ||
                          (t->entity().name() == "Text" && ParentName(t->entity()) == "Title");
      // Any text directly under "TitleBand" counts, whatever its own name. Under "Title" only a
      // child named "Text" does, so another label there is skipped.
      if (!onBand) continue;
      ExpectTitle(*t);
      ++titles;
    }
  }
  // Without this count, renaming the bands would leave the loop with nothing to check and the test
  // would still pass.
  EXPECT_GT(titles, 0) << "the panels' titles were found";
}

TEST(PopUpStyle, EveryPanelsMainButtonsCaptionHasTheOneSizeAndColour) {
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  content::RegisterAll();
  const std::string com = std::string(content::kComPanelFolder) + "/";
  const std::string ui = std::string(content::kPanelFolder) + "/";
  // Each pair is a template's full path and the end of a caption's path inside it. The list is
  // kept by hand: a new main button is checked only once it is added here, and a renamed one fails
  // the null check below.
  const std::vector<std::pair<std::string, std::string>> buttons = {
      {ui + "LevelUpGiveCoinPanel", "BG/btn_Get/reward"},
      {ui + "LevelUpGiveCoinPanel", "BG/btn_Double/adRate"},
      {ui + "TryAgainUI", "CommonCon/movieButton/Text"},
      {ui + "TryAgainUI", "Grid_btn/SKIP/Text"},
      {ui + "TryAgainUI", "Grid_btn/homeButton/Text"},
      {ui + "TryAgainUI", "DiamondCon/DiamondAD/Text"},
      {com + "PlayerLevelPanel", "btn_Ad/Text"},
      {com + "PlayerLevelPanel", "btn_Get/Text"},
      {com + "OfflinePanel", "btn_Get/Text"},
      {com + "OfflinePanel", "btn_Close/Text"},
      {com + "OfflinePanel", "btn_Free/Text"},
      {com + "OfflinePanel", "greyBtn/Text"},
      {com + "SpeedPanel", "btn_Diamond/Text"},
      {com + "SpeedPanel", "btn_Ad/Text"},
      {com + "SpeedPanel", "btn_AdGray/Text"},
      {com + "RotateWheelPanel", "Card/btn_Get/Text"},
      {com + "RotateWheelPanel", "Card/btn_Free/Text"},
      {com + "RotateWheelPanel", "Result/btn_GeteReward/Text"},
      {com + "AirDropPanel", "btn_Ad/Text"},
      {com + "NoDiamondTipsPanel", "addDiamondBtn/Text"},
      {com + "ADGiftPanel", "ADBtn/Text"},
      {com + "LevelUpPanel", "btn_Get/Text"},
      {com + "SelectPanel", "btn_Select/SelectBtnText"},
      {com + "SamplePanel", "btn_Get/Text"},
      {com + "SamplePanel", "btn_Close/Text"},
  };
  for (const auto& [path, suffix] : buttons) {
    // Several rows share one template, so the trace carries the suffix too; the template path
    // alone would not tell which button failed.
    SCOPED_TRACE(path + " " + suffix);
    engine::Entity* tpl = engine::Templates::Get(path);
    ASSERT_NE(tpl, nullptr);
    Text* caption = TextAt(*tpl, suffix);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->fontSize(), content::kit::kButtonFont);
    EXPECT_EQ(caption->color(), content::Hex(content::kit::kButtonInk));
  }
}

}  // namespace
