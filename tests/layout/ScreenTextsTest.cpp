// Every text a player sees is the localisation table's, in either language: every screen and
// panel is walked in Chinese and in English, and a shown text that is not made of the table's
// texts of that language (and the figures and marks the game writes the same in both) fails.
// The home screen's panels and the level's panels are found by their registered templates, so a
// panel added later is walked too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "foundation/ComPanelType.h"
#include "foundation/PanelType.h"
#include "tests/ExpectFaults.h"
#include "tests/layout/ScreenWorld.h"
#include "tests/layout/TextLookup.h"

namespace {

using layout_test::Screen;
using layout_test::ScreenShape;
using layout_test::ScreenWorld;
using nlohmann::json;

const ScreenShape kPhone{"9:16", 1080, 1920, 0};

struct Language {
  const char* system;
  bool chinese;
};
const Language kLanguages[] = {{"ChineseSimplified", true}, {"English", false}};

// The shown texts of the screen now that are no lookup, "path: text" each.
std::vector<std::string> Unlooked(const layout_test::TextLookup& lookup) {
  std::vector<std::string> out;
  const json dump = engine::Dump::Build();
  for (const auto& e : dump["entities"]) {
    if (!e.contains("text") || !e.contains("rect") || e.value("alpha", 0.0) <= 0.01) continue;
    const std::string text = e["text"].get<std::string>();
    const auto& r = e["rect"];
    const float x = r["x"].get<float>(), y = r["y"].get<float>(), w = r["w"].get<float>(), h = r["h"].get<float>();
    // Scaled to nothing, or wholly off the screen (a banner resting above it): not shown.
    if (w < 0.5f || h < 0.5f || x + w <= 0 || y + h <= 0 || x >= 1080 || y >= 1920) continue;
    if (text.find_first_not_of(" \n") == std::string::npos || lookup.IsLookup(text)) continue;
    out.push_back(e.value("path", "") + ": \"" + text + "\"");
  }
  return out;
}

void Walk(const std::vector<Screen>& screens, const Language& language) {
  const layout_test::TextLookup lookup(language.chinese);
  for (const Screen& screen : screens) {
    SCOPED_TRACE(std::string(screen.name) + " in " + language.system);
    ScreenWorld world(kPhone, language.system);
    screen.show(world);
    const auto faults = Unlooked(lookup);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }
}

// The home screen with each registered home-screen panel open, and a level with each of its
// registered panels open.
std::vector<Screen> RegisteredPanels() {
  std::vector<Screen> screens;
  ScreenWorld probe(kPhone);
  static std::vector<std::string> names;
  names.clear();
  for (const std::string& path : content::ComPanelTemplatePaths()) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto kind = ComPanelTypeFromName(name);
    if (!kind) continue;
    names.push_back("home with the panel " + name);
    screens.push_back({nullptr, [kind = *kind](ScreenWorld& w) { w.HomeWith(kind); }, {name}});
  }
  for (const std::string& path : engine::Templates::PathsIn(content::kPanelFolder)) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto kind = GamEnum::PanelTypeFromName(name);
    if (!kind) continue;
    names.push_back("a level with the panel " + name);
    screens.push_back({nullptr, [kind = *kind](ScreenWorld& w) { w.LevelEndPanel(kind, 3); }, {name}});
  }
  for (size_t i = 0; i < screens.size(); ++i) screens[i].name = names[i].c_str();
  return screens;
}

class ScreenTexts : public ::testing::TestWithParam<Language> {};

TEST_P(ScreenTexts, EveryKitScreenShowsOnlyLookups) { Walk(layout_test::KitScreens(), GetParam()); }
TEST_P(ScreenTexts, EveryLevelScreenShowsOnlyLookups) { Walk(layout_test::LevelScreens(), GetParam()); }
TEST_P(ScreenTexts, EveryEndOfLevelPanelShowsOnlyLookups) { Walk(layout_test::EndScreens(), GetParam()); }
TEST_P(ScreenTexts, EveryMenuPanelAndGuideStepShowsOnlyLookups) { Walk(layout_test::MenuScreens(), GetParam()); }
TEST_P(ScreenTexts, EveryOfferPanelShowsOnlyLookups) { Walk(layout_test::OfferScreens(), GetParam()); }
TEST_P(ScreenTexts, TheStoreMissionsAndTimePropsShowOnlyLookups) { Walk(layout_test::ShopScreens(), GetParam()); }
TEST_P(ScreenTexts, EveryRegisteredPanelShowsOnlyLookups) {
  const std::vector<Screen> panels = RegisteredPanels();
  EXPECT_GE(panels.size(), 16u) << "the walk finds the panels by their templates";
  Walk(panels, GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenTexts, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& p) {
                           return std::string(p.param.chinese ? "Chinese" : "English");
                         });

// The matcher on its own: table texts, filled ones, figures and marks pass; a literal of the
// other language fails.
TEST(ScreenTextLookup, TellsTheTablesTextsFromLiterals) {
  const layout_test::TextLookup chinese(true), english(false);
  struct Case {
    const char* text;
    bool inChinese, inEnglish;
  };
  const Case cases[] = {
      {"领取", true, false},      {"GET", false, true},
      {"12.5K", true, true},      {"× 3", true, true},
      {"[3/3]", true, true},      {"08:00:00", true, true},
      {"SELL", false, true},      {"Lv.3 Rookie Pistol", false, true},
      {"最佳：120", true, false}, {"需要140分才能过关", true, false},
      {"Lv.", true, true},        {"Careful!", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chinese.IsLookup(c.text), c.inChinese);
    EXPECT_EQ(english.IsLookup(c.text), c.inEnglish);
  }
}

}  // namespace
