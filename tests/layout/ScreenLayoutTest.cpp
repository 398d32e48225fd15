// Every screen built on the kit, dumped at the shapes players have: pointer-taking widgets
// at least 120 x 120 reference pixels, inside the 40 px margin (and below a notch), not
// overlapping one another on a canvas, texts inside their boxes and on the screen, clear of
// other widgets, and readable against what lies under them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/kit/UiKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiModule.h"
#include "tests/layout/ScreenCheck.h"
#include "tests/layout/ScreenWorld.h"
#include "tests/layout/TextContrast.h"

namespace {

using layout_test::Screen;
using layout_test::ScreenShape;
using layout_test::ScreenWorld;
using nlohmann::json;

void CheckScreens(const std::vector<Screen>& screens,
                  const std::vector<ScreenShape>& shapes = layout_test::PhoneShapes()) {
  for (const ScreenShape& shape : shapes)
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
      ScreenWorld world(shape);
      screen.show(world);
      for (const std::string& name : screen.shown)
        EXPECT_NE(engine::FindByName(name), nullptr) << name << " is not shown";
      const auto faults = world.Faults(shape);
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& p) {
  std::string name;
  for (const char c : std::string(p.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The home screen's screens and panels at each phone shape, one case a shape.
class PhoneLayout : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(PhoneLayout, EveryKitScreenPasses) { CheckScreens(layout_test::KitScreens(), {GetParam()}); }

TEST_P(PhoneLayout, EveryMenuPanelAndGuideStepPasses) { CheckScreens(layout_test::MenuScreens(), {GetParam()}); }

TEST_P(PhoneLayout, EveryOfferPanelPasses) { CheckScreens(layout_test::OfferScreens(), {GetParam()}); }

TEST_P(PhoneLayout, EveryLeaderboardSettingAndDeveloperPanelPasses) {
  CheckScreens(layout_test::BoardScreens(), {GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PhoneLayout, ::testing::ValuesIn(layout_test::PhoneShapes()), ShapeName);

// The level's screens and end panels at each phone shape and window, one case a shape.
class LevelLayout : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(LevelLayout, EveryLevelScreenPasses) { CheckScreens(layout_test::LevelScreens(), {GetParam()}); }

TEST_P(LevelLayout, EveryEndOfLevelPanelPasses) { CheckScreens(layout_test::EndScreens(), {GetParam()}); }

// The store, missions and time props are opened from the side menu, also in a window.
TEST_P(LevelLayout, TheStoreMissionsAndTimePropsPass) { CheckScreens(layout_test::ShopScreens(), {GetParam()}); }

INSTANTIATE_TEST_SUITE_P(EveryShape, LevelLayout, ::testing::ValuesIn(layout_test::LevelShapes()), ShapeName);

// The checks themselves, on a hand-made dump: each fault is found and named, and a clean
// screen passes.
TEST(ScreenLayout, TheChecksFindEachKindOfFault) {
  const ScreenShape phone{"9:16", 1080, 1920, 0};
  const ScreenShape notched{"notch", 1080, 2340, 132};
  auto entity = [](const std::string& path, float x, float y, float w, float h, bool pointer,
                   const char* text = nullptr) {
    json e = {
        {"path", path}, {"rect", {{"x", x}, {"y", y}, {"w", w}, {"h", h}}}, {"alpha", 1.0}, {"blocksPointer", pointer}};
    if (text) e["text"] = text;
    return e;
  };
  auto picture = [&](const std::string& path, float x, float y, float w, float h) {
    json e = entity(path, x, y, w, h, false);
    e["sprite"] = "Test/Picture";
    return e;
  };
  const auto one = [](const std::string&) { return 1.0f; };
  const auto font = [](const std::string&) { return layout_test::TextLook{20, 20}; };
  struct Case {
    const char* what;
    std::vector<json> entities;
    ScreenShape shape;
    std::vector<std::string> faults;
  };
  const std::vector<Case> cases = {
      {"clean",
       {entity("C", 0, 0, 1080, 1920, true), entity("C/A", 100, 300, 200, 150, true),
        entity("C/A/Label", 110, 310, 180, 40, false, "Buy"), entity("C/Space", 320, 300, 200, 200, true),
        entity("C/Gun", 330, 310, 180, 180, true)},
       phone,
       {}},
      {"too small",
       {entity("C/Small", 100, 300, 110, 130, true)},
       phone,
       {"C/Small [100, 300, 110 x 130] is smaller than 120 x 120"}},
      {"inside the edge but not the margin",
       {entity("C/Edge", 950, 300, 120, 120, true)},
       phone,
       {"C/Edge [950, 300, 120 x 120] is outside the margin [40, 40, 1000 x 1840]"}},
      {"under the notch",
       {entity("C/Top", 100, 140, 120, 120, true)},
       notched,
       {"C/Top [100, 171, 120 x 146] is outside the margin [40, 172, 1000 x 2128]"}},
      {"overlapping",
       {entity("C/A", 100, 300, 200, 200, true), entity("C/B", 250, 300, 200, 200, true)},
       phone,
       {"C/A [100, 300, 200 x 200] overlaps C/B [250, 300, 200 x 200]"}},
      {"text out of its box",
       {entity("C/A", 100, 300, 200, 150, true), entity("C/A/Label", 250, 310, 120, 40, false, "Go")},
       phone,
       {"C/A/Label [250, 310, 120 x 40] sticks out of its box [100, 300, 200 x 150]"}},
      {"under a backdrop nothing counts; over it everything does",
       {entity("C/Under", 100, 300, 200, 200, true), entity("C/Panel", 0, 0, 1080, 1920, true),
        entity("C/Panel/A", 150, 350, 200, 200, true), entity("C/Panel/B", 300, 350, 200, 200, true)},
       phone,
       {"C/Panel/A [150, 350, 200 x 200] overlaps C/Panel/B [300, 350, 200 x 200]"}},
      {"a button half over another's text; a label wholly on a button is the button's",
       {entity("C/Pop", 100, 300, 520, 260, false), entity("C/Pop/Text", 120, 320, 480, 60, false, "Offer"),
        entity("C/Pop/Close", 490, 250, 120, 120, true), entity("C/Badge", 700, 300, 200, 200, true),
        entity("C/BadgeText", 720, 320, 100, 40, false, "Hi")},
       phone,
       {"C/Pop/Close [490, 250, 120 x 120] overlaps the text C/Pop/Text [120, 320, 480 x 60]"}},
      {"a text cut off by the screen's edge",
       {entity("C/T", -100, 300, 200, 40, false, "Cut off")},
       phone,
       {"C/T \"Cut off\" [-42, 310, 84 x 20] is cut off by the screen's edge [0, 0, 1080 x 1920]"}},
      {"a text half over a picture; one on a badge of its own over a picture keeps its ground",
       {picture("C/Bar", 100, 300, 400, 40), entity("C/Hint", 100, 320, 400, 40, false, "Hint"),
        picture("C/Icon", 100, 700, 100, 100), picture("C/Badge", 170, 680, 60, 60),
        entity("C/Badge/Text", 170, 680, 60, 60, false, "6")},
       phone,
       {"C/Hint \"Hint\" [276, 330, 48 x 20] lies half over C/Bar [100, 300, 400 x 40]"}},
      {"two texts on each other",
       {entity("C/A", 100, 500, 200, 40, false, "One"), entity("C/B", 100, 500, 200, 40, false, "Two")},
       phone,
       {"C/A \"One\" [182, 510, 36 x 20] overlaps the text C/B \"Two\" [182, 510, 36 x 20]"}},
      {"text too long even at its smallest",
       {entity("C/A", 100, 300, 200, 150, true), entity("C/A/Label", 110, 310, 100, 40, false, "Collect all")},
       phone,
       {"C/A/Label \"Collect all\" does not fit [110, 310, 100 x 40] even at size 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json dump = {{"entities", c.entities}};
    const auto widgets = layout_test::ReadWidgets(dump, c.shape, one, font);
    EXPECT_EQ(layout_test::Faults(widgets, c.shape, one), c.faults);
  }
}

// The contrast rule on texts of its own: a dark text with a dark outline on gold is a blob; the
// same text without the outline reads on the gold, a white one reads on its dark outline; a text
// at alpha 0 is not shown.
TEST(ScreenLayout, TheContrastRuleWeighsATextAgainstItsOutlineOrWhatLiesUnderIt) {
  EXPECT_NEAR(layout_test::ContrastRatio(engine::Color(1, 1, 1, 1), engine::Color(0, 0, 0, 1)), 21.0, 1e-6);
  EXPECT_NEAR(layout_test::ContrastRatio(engine::Color(0.5f, 0.5f, 0.5f, 1), engine::Color(0.5f, 0.5f, 0.5f, 1)), 1.0,
              1e-6);
  engine::Runtime rt;
  engine::ui::Install(rt);
  using content::Hex;
  namespace palette = content::palette;
  engine::ui::UiTransform& canvas = content::kit::ScreenCanvas("Canvas");
  auto badge = [&](const char* name, float x, unsigned ink, bool outline, float alpha) {
    engine::ui::UiTransform& tile =
        content::kit::Tile(canvas, {name, {0.5f, 0.5f}, {x, 0}, {200, 100}}, Hex(palette::kGold));
    engine::ui::Text& text = content::kit::Label(tile, {"Text", {0.5f, 0.5f}, {0, 0}, {180, 80}}, 40, Hex(ink, alpha),
                                                 content::kit::Verbatim("3/3"), outline);
    // The kit outlines light letters only; the blob is made by hand.
    if (outline && !text.entity().Get<engine::ui::Outline>())
      text.entity().Add<engine::ui::Outline>()->SetEffectColor(Hex(palette::kInk, 0.8f));
  };
  badge("Blob", -300, palette::kInk, true, 1);
  badge("Plain", 0, palette::kInk, false, 1);
  badge("White", 300, palette::kWhite, true, 1);
  badge("Hidden", 0, palette::kGold, false, 0);
  rt.StepFrames(2);
  const std::vector<std::string> faults = layout_test::ContrastFaults();
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0].rfind("Canvas/Blob/Text \"3/3\" ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find("on its outline"), std::string::npos) << faults[0];
}

}  // namespace
