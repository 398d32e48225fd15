// The gift-box and board pop-up templates: every reference a pop-up needs is set and lies inside
// its copy, the grey twins start hidden, only the fourth box is an ad box, and "demo" puts the
// pop-up layer on top with the three pop-ups in the controller's panel list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/scenes/DemoScene.h"
#include "content/templates/BoardPopupTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "merge/BowsManager.h"
#include "merge/BoxScript.h"
#include "merge/GiftBoxPanel.h"
#include "merge/LevelUpPanel.h"
#include "merge/UnlockPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace {

// True when `object` is `root` or lies below it.
bool Inside(const engine::Entity* object, const engine::Entity& root) {
  // Climbs the parents from the object itself, so the root counts as inside. A null object skips
  // the loop and gives false.
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->entity() == &root) return true;
  return false;
}
// Takes a reference to an entity or to a component; for a component its entity is what gets looked
// up. An unset reference gives false, so one check covers both "is set" and "lies inside".
template <class T>
bool Inside(const engine::Ref<T>& ref, const engine::Entity& root) {
  const T* target = ref.Get();
  if constexpr (std::is_same_v<T, engine::Entity>)
    return Inside(target, root);
  else
    return target && Inside(&target->entity(), root);
}

class BoardPopupTemplates : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  void SetUp() override {
    // The runtime and the board world have to be up before the templates are registered and
    // copied.
    merge_test::StartBoardWorld(rt, log, 5);
    content::RegisterBoardPopupTemplates();
  }
  // Hands out a clone rather than the template, since the tests ask whether cloning redirected the
  // references: one that still pointed into the template would lie outside the copy and fail
  // Inside. The path must be a registered one.
  engine::Entity& Copy(const std::string& path) {
    engine::Entity* tpl = engine::Templates::Get(path);
    EXPECT_TRUE(tpl) << path;
    return *engine::Clone(*tpl);
  }
};

TEST_F(BoardPopupTemplates, EveryPopUpReferenceIsSetInsideItsCopy) {
  engine::Entity& level = Copy("ComPanels/LevelUpPanel");
  auto* l = level.Get<LevelUpPanel>();
  ASSERT_TRUE(l);
  // The copy carries only the last part of the path as its name, without the folder and without a
  // clone suffix.
  EXPECT_EQ(level.name(), "LevelUpPanel");
  for (bool in : {Inside(l->btn_Close, level), Inside(l->btn_Get, level), Inside(l->btn_Free, level),
                  Inside(l->btn_FreeGray, level), Inside(l->text_Diamond, level), Inside(l->LeftImage, level),
                  Inside(l->RightImage, level), Inside(l->text_LeftName, level), Inside(l->text_RightName, level),
                  Inside(l->text_LeftLv, level), Inside(l->text_RightLv, level)})
    EXPECT_TRUE(in);
  EXPECT_FALSE(l->btn_FreeGray->activeSelf());

  engine::Entity& unlock = Copy("ComPanels/UnlockPanel");
  auto* u = unlock.Get<UnlockPanel>();
  ASSERT_TRUE(u);
  for (bool in : {Inside(u->btn_Close, unlock), Inside(u->btn_Get, unlock), Inside(u->btn_Ad, unlock),
                  Inside(u->btn_AdGray, unlock), Inside(u->text_Name, unlock), Inside(u->text_Level, unlock),
                  Inside(u->text_Diamond, unlock), Inside(u->Icon, unlock)})
    EXPECT_TRUE(in);
  // An empty list would let the loop below pass without checking a single effect.
  ASSERT_FALSE(u->particleObjs.empty());
  for (const auto& effect : u->particleObjs) {
    EXPECT_TRUE(Inside(effect, unlock));
    // Effects start hidden like the grey buttons, so a fresh copy shows none of them.
    EXPECT_FALSE(effect->activeSelf());
  }
  EXPECT_FALSE(u->btn_AdGray->activeSelf());

  engine::Entity& gift = Copy("ComPanels/GiftBoxPanel");
  auto* g = gift.Get<GiftBoxPanel>();
  ASSERT_TRUE(g);
  for (bool in : {Inside(g->btn_Close, gift), Inside(g->btn_Free, gift), Inside(g->btn_FreeGray, gift),
                  Inside(g->LeftImage, gift), Inside(g->text_LeftName, gift), Inside(g->text_LeftLv, gift)})
    EXPECT_TRUE(in);
  EXPECT_FALSE(g->btn_FreeGray->activeSelf());
}

TEST_F(BoardPopupTemplates, FourBoxesOnlyTheLastAnAdBoxEachWithItsTappablePicture) {
  for (int code = 1; code <= 4; ++code) {
    SCOPED_TRACE(code);
    // The code is appended to the common prefix, so the four boxes are separate templates that
    // differ in their last digit.
    engine::Entity& box = Copy(std::string(BowsManager::kBoxTemplate) + std::to_string(code));
    auto* script = box.Get<BoxScript>();
    ASSERT_TRUE(script);
    // Checks both directions: codes 1 to 3 must be false and code 4 true.
    EXPECT_EQ(script->isAdBox, code == 4);
    engine::Transform* image = box.transform().Child("Image");
    ASSERT_TRUE(image);
    // The button has to sit on the "Image" child itself; one on the box's root would not satisfy
    // this.
    EXPECT_TRUE(image->entity().Get<engine::ui::Button>());
  }
}

TEST_F(BoardPopupTemplates, DemoPutsThePopUpLayerOnTopAndListsThePopUps) {
  content::RegisterDemoScene();
  // The save record is shared by the whole process, so it is put back to the first-run values
  // before "demo" reads it.
  SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
  engine::Scenes::Load("demo");
  // A scene load takes effect at the end of a frame, so the controller and the layer can be looked
  // up only after stepping.
  rt.StepFrames(2);
  ComposeGameController* controller = ComposeGameController::Instance();
  ASSERT_TRUE(controller);
  engine::Entity* layer = engine::FindByName("PopUpWindows");
  ASSERT_TRUE(layer);
  engine::Transform* canvas = layer->transform().parent();
  ASSERT_TRUE(canvas);
  // Order among the canvas's children decides what covers what: the last one lies on top, so
  // anything added behind the pop-up layer would cover the pop-ups.
  EXPECT_EQ(canvas->children().back(), &layer->transform());
  std::vector<std::string> names;
  // Collects names so that the check depends neither on the order of the list nor on other panels
  // in it.
  for (const auto& tpl : controller->PanelList) names.push_back(tpl->name());
  for (const char* kind : {"LevelUpPanel", "UnlockPanel", "GiftBoxPanel"})
    EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;
  EXPECT_TRUE(controller->OpenBoxParticle);
  // Leaves "demo" for a scene without objects while the runtime and the log capture still exist,
  // so its objects are taken down in a running world and not during the fixture's destruction. The
  // single step is what carries out the load.
  engine::Scenes::Register("empty", [] {});
  engine::Scenes::Load("empty");
  rt.StepFrames(1);
}

}  // namespace
