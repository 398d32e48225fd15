// The player-level and speed panels as "demo" ships them: every reference inside the copy and
// the children found by name where the panel looks for them; for each kind of level-up, what
// shows lies on the card and nothing overlaps; and the speed button carries its needle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/DemoScene.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelManager.h"
#include "foundation/PlayerLevelsInfo.h"
#include "foundation/SaveDataCom.h"
#include "panels/PlayerLevelPanel.h"
#include "panels/SpeedBtnAnimation.h"
#include "panels/SpeedPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace {

// An axis-aligned rectangle in world units, with half a unit of slack in both tests so rounding at
// touching edges fails neither. Inside lets an edge stick out by up to 0.5, and Overlaps needs
// more than 0.5 of shared depth on both axes: spans 0 to 10 and 9.6 to 20 do not overlap, while 0
// to 10 and 9.4 to 20 do.
struct Box {
  float x0, y0, x1, y1;
  bool Inside(const Box& o) const {
    return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
  }
  bool Overlaps(const Box& o) const {
    return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f;
  }
};

// Starts inside out, so the first corner sets all four sides. For a rotated rectangle the result
// is the upright box around it, larger than the rectangle itself.
Box BoxOf(const engine::Entity& e) {
  const auto corners = e.transformAs<engine::ui::UiTransform>().WorldCorners();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& c : corners) {
    b.x0 = std::min(b.x0, c.x);
    b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x);
    b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

// Climbs the parents from the object until it meets root. Root counts as inside itself, and a null
// object gives false, so an unset reference fails the expectation instead of crashing.
bool Inside(const engine::Entity* object, const engine::Entity& root) {
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->entity() == &root) return true;
  return false;
}

class LevelAndSpeedTemplates : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  void SetUp() override {
    merge_test::StartBoardWorld(rt, log, 5);
    content::RegisterDemoScene();
    // The save data is one shared instance, so it is put back to defaults before the scene loads;
    // values left by an earlier test would otherwise carry over.
    SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
    SaveDataCom::Instance().HaveComputeEnterGame = true;
    engine::Scenes::Load("demo");
    rt.StepFrames(2);
  }
  // Leaves "demo" for a scene that builds nothing while rt still exists, since the fixture's
  // members are destroyed only after TearDown.
  void TearDown() override {
    engine::Scenes::Register("empty", [] {});
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
  }
};

TEST_F(LevelAndSpeedTemplates, TheLevelPanelFindsItsPartsAndEachLayoutFitsItsCard) {
  engine::Entity* tpl = engine::Templates::Get("ComPanels/PlayerLevelPanel");
  ASSERT_TRUE(tpl);
  engine::Entity& copy = *engine::Clone(*tpl);
  EXPECT_EQ(copy.name(), "PlayerLevelPanel");
  auto* loose = copy.Get<PlayerLevelPanel>();
  ASSERT_TRUE(loose);
  // Cloning has to point these references at the copy's own children. One still aimed at the
  // template climbs to the template's root, never meets copy, and fails.
  for (const engine::Entity* e : {&loose->BG->entity(), loose->AdBtn.Get(), &loose->btn_Get->entity(),
                                  &loose->btn_Ad->entity(), loose->btn_AdGray.Get(), &loose->text_Level->entity(),
                                  loose->spaceAward.Get(), loose->coinsAward.Get(), loose->diamondAward.Get()})
    EXPECT_TRUE(Inside(e, copy));
  EXPECT_FALSE(loose->btn_AdGray->activeSelf());
  for (const auto& effect : loose->particle) EXPECT_FALSE(effect->activeSelf()) << "shown only while open";
  engine::Destroy(&copy);

  // Level-ups of each kind on the demo's own panel.
  ComposeGameController* controller = ComposeGameController::Instance();
  ASSERT_TRUE(controller);
  // The rows must be in place before a panel is pushed for their level. Levels 50 and 51 differ
  // only in the "1K" reward, and level 8 loses both its rewards just below.
  controller->playerLevelsInfo.push_back({"50", "100", "12", "0", "0"});
  controller->playerLevelsInfo.push_back({"51", "100", "12", "1K", "0"});
  for (PlayerLevelsInfo& row : controller->playerLevelsInfo)
    if (row.playerLevel == "8") row.levelUpReward = row.rewardDiamond = "0";
  struct Case {
    int level;
    float height;
    size_t parts;  // the level, the collect button, the rows and the video button shown
  };
  // The count starts at two, the level text and collect button, and can grow by three award rows
  // and the video button. Level 5 therefore expects everything (2 + 3 + 1 = 6) and level 50
  // nothing beyond the first two.
  for (const Case& c : std::vector<Case>{{5, 1400, 6}, {8, 1250, 3}, {51, 1100, 4}, {50, 1100, 2}}) {
    SCOPED_TRACE(c.level);
    SaveDataCom::Instance().PlayerLevel = c.level;
    auto* panel = dynamic_cast<PlayerLevelPanel*>(PanelManager::Instance()->PushPanel(ComPanelType::PlayerLevelPanel));
    ASSERT_TRUE(panel);
    rt.StepSeconds(0.5);
    ASSERT_TRUE(panel->text_Gold && panel->text_Diamond && panel->text_Space);
    EXPECT_FLOAT_EQ(panel->BG->sizeDelta().y, c.height);
    const Box card = BoxOf(panel->BG->entity());
    // What shows: the level, the visible rows and buttons.
    std::vector<const engine::Entity*> parts = {&panel->text_Level->entity(), &panel->btn_Get->entity()};
    // An award field sits inside its row, so visibility and bounds are taken from the parent,
    // which covers the whole row.
    for (const engine::Entity* award : {panel->coinsAward.Get(), panel->diamondAward.Get(), panel->spaceAward.Get()})
      if (award->transform().parent()->entity().activeInHierarchy())
        parts.push_back(&award->transform().parent()->entity());
    if (panel->AdBtn->activeInHierarchy()) parts.push_back(panel->AdBtn.Get());
    EXPECT_EQ(parts.size(), c.parts);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(BoxOf(*parts[i]).Inside(card)) << parts[i]->name();
      // Starting at i + 1 compares each pair once and never a part with itself; six parts make 15
      // pairs.
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(BoxOf(*parts[i]).Overlaps(BoxOf(*parts[j]))) << parts[i]->name() << " / " << parts[j]->name();
    }
    // Collects and lets time run before the next case pushes the same panel type again.
    panel->ClickGet();
    rt.StepSeconds(2.5);
  }
}

TEST_F(LevelAndSpeedTemplates, TheSpeedPanelIsWiredAndTheSpeedButtonSwingsItsNeedle) {
  engine::Entity* tpl = engine::Templates::Get("ComPanels/SpeedPanel");
  ASSERT_TRUE(tpl);
  engine::Entity& copy = *engine::Clone(*tpl);
  auto* panel = copy.Get<SpeedPanel>();
  ASSERT_TRUE(panel);
  for (const engine::Entity* e :
       {&panel->btn_Close->entity(), &panel->btn_Diamond->entity(), &panel->btn_Ad->entity(), panel->btn_AdGray.Get(),
        &panel->Slider_Time->entity(), &panel->text_ShowTime->entity()})
    EXPECT_TRUE(Inside(e, copy));
  EXPECT_FALSE(panel->btn_AdGray->activeSelf());
  engine::Destroy(&copy);
  engine::Entity* button = engine::FindByName("btn_Double");
  ASSERT_TRUE(button);
  auto* swing = button->Get<SpeedBtnAnimation>();
  ASSERT_TRUE(swing);
  ASSERT_TRUE(swing->zhizhenRect);
  EXPECT_TRUE(Inside(&swing->zhizhenRect->entity(), *button));
  const float before = swing->zhizhenRect->localEulerAngles().z;
  rt.StepSeconds(0.2);
  EXPECT_NE(swing->zhizhenRect->localEulerAngles().z, before) << "the needle moves";
}

// Wherever the swing has it, the needle's tip keeps off the symbol (painted within the circle its
// square holds) and the caption, and stays on the face.
TEST_F(LevelAndSpeedTemplates, TheSpeedButtonsNeedleNeverCoversItsBoltOrCaption) {
  engine::Entity* button = engine::FindByName("btn_Double");
  ASSERT_TRUE(button);
  engine::Transform* needle = button->transform().Child("Needle");
  engine::Transform* icon = button->transform().Child("Icon");
  engine::Transform* caption = button->transform().Child("Text");
  ASSERT_TRUE(needle && icon && caption);
  engine::Transform* tip = needle->Child("Tip");
  ASSERT_TRUE(tip && tip->entity().Get<engine::ui::Image>());
  // Measured once, before the loop; only the needle's tip is measured again each step.
  const Box face = BoxOf(*button), symbol = BoxOf(icon->entity()), words = BoxOf(caption->entity());
  const engine::Vector2 faceCentre((face.x0 + face.x1) / 2, (face.y0 + face.y1) / 2);
  const engine::Vector2 symbolCentre((symbol.x0 + symbol.x1) / 2, (symbol.y0 + symbol.y1) / 2);
  const auto& tipRect = tip->entity().transformAs<engine::ui::UiTransform>();
  float least = 1e9f, most = -1e9f;
  // 180 steps of 1/30 second watch six seconds of swing.
  for (int i = 0; i < 6 * 30; ++i) {
    // The symbol's centre in the tip's own plane: its distance to the tip's rectangle.
    const engine::Vector4 local = tip->worldToLocal() * engine::Vector4(symbolCentre, 0, 1);
    const engine::ui::Rect r = tipRect.rect();
    // Per axis, the gap from the point to the rectangle, zero when the point lies within its span.
    // With r.x = -5 and width 10, local.x = 8 gives 3 and local.x = 2 gives 0. Working in the
    // tip's own plane keeps the distance exact at any needle angle, where an upright box would be
    // too large.
    const float dx = std::max({r.x - local.x, 0.0f, local.x - (r.x + r.width)});
    const float dy = std::max({r.y - local.y, 0.0f, local.y - (r.y + r.height)});
    EXPECT_GT(std::hypot(dx, dy), (symbol.x1 - symbol.x0) / 2) << "over the bolt at " << i << " frames";
    EXPECT_FALSE(BoxOf(tip->entity()).Overlaps(words)) << "over the caption at " << i << " frames";
    // The point of a rectangle farthest from any centre is a corner, so four corners within the
    // circle keep the whole tip on the face.
    for (const auto& c : tipRect.WorldCorners())
      EXPECT_LE(std::hypot(c.x - faceCentre.x, c.y - faceCentre.y), (face.x1 - face.x0) / 2 + 0.5f) << "off the face";
    // Angles above 180 are turned into negative ones so the two sides of upright compare as a
    // range: 300 becomes -60, while 60 stays 60.
    const float angle = needle->localEulerAngles().z;
    least = std::min(least, angle > 180 ? angle - 360 : angle);
    most = std::max(most, angle > 180 ? angle - 360 : angle);
    rt.StepSeconds(1.0 / 30);
  }
  // Without these two bounds a needle that barely moved could pass every check above.
  EXPECT_LT(least, -60) << "swings right";
  EXPECT_GT(most, 60) << "and left";
}

}  // namespace
