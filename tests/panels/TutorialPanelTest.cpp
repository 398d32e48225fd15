// The first-run guide: which step shows when, what moves it on, its finger, and its mask that lets
// a tap through only over the asked widget (also from a canvas drawn above the panels).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "panels/GuideMask.h"
#include "panels/GuideTarget.h"
#include "panels/HollowOutMask.h"
#include "panels/TutorialPanel.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Vector2;
using engine::ui::UiTransform;

// A small home scene with the game manager, the merge controller, a canvas and the guide as the
// only panel, run on a default save. Tests write save() first and then call StartHome, because the
// guide reads the saved step as it becomes active. Each StartHome loads the scene again, so one
// test can go through many cases.
class GuideWorld : public ::testing::Test {
  // Declared first, so it is constructed before the runtime and the log and destroyed after them.
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  PanelManager* panels = nullptr;

  void SetUp() override {
    log.SetQuiet(true);
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    // The event centre, the controller's kept state and the save outlive a single test, so they
    // are emptied before anything here can read them.
    ComEventCenter::Clear();
    ComposeGameController::ForgetKept();
    SaveDataCom::DropInstance();
    // Set while no save instance exists, so the first Instance() call finds no stored text; the
    // defaults are then written over it.
    SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
    SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
    engine::Templates::Register("Test/TutorialPanel", BuildPanel);
    // Runs at each load of the scene, so panels is fetched again for each new home and doesn't
    // keep pointing at an earlier one.
    engine::Scenes::Register("home", [this] {
      GameManager::Instance();
      auto* controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
      engine::Entity* canvas = engine::Entity::CreateWith<UiTransform>("Canvas");
      canvas->Add<engine::ui::Canvas>();
      engine::Entity::CreateWith<UiTransform>("PopUpWindows", &canvas->transform());
      // The list is filled before the panel manager is asked for and before StartHome pushes the
      // guide from it.
      controller->PanelList = {engine::Templates::Get("Test/TutorialPanel")};
      panels = PanelManager::Instance();
    });
    engine::Scenes::Register("empty", [] {});
  }
  void TearDown() override {
    // The home scene goes first, with a frame to finish, while the event centre and the save are
    // still there for its objects. Only then are the shared parts dropped.
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    ComEventCenter::Clear();
    SaveDataCom::DropInstance();
    engine::Templates::UnregisterAll();
  }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = engine::Entity::CreateWith<UiTransform>("TutorialPanel");
    auto* panel = root->Add<TutorialPanel>();
    // Pointers to the panel's fields let one loop fill all twelve; the order of both arrays must
    // match the step numbers.
    engine::Ref<engine::Entity>* objs[] = {&panel->Step0Obj, &panel->Step1Obj, &panel->Step2Obj,
                                           &panel->Step3Obj, &panel->Step4Obj, &panel->Step5Obj};
    engine::Ref<engine::Entity>* fingers[] = {&panel->Finger0, &panel->Finger1, &panel->Finger2,
                                              &panel->Finger3, &panel->Finger4, &panel->Finger5};
    for (int s = 0; s < TutorialPanel::kSteps; ++s) {
      engine::Entity* obj =
          engine::Entity::CreateWith<UiTransform>("Step" + std::to_string(s) + "Obj", &root->transform());
      engine::Entity* finger = engine::Entity::CreateWith<UiTransform>("Finger", &obj->transform());
      // Finger s stands at x = 100 * s, so finger 2 is at 200. The finger test works out its
      // starting places from this.
      finger->transform().SetLocalPosition({100.0f * static_cast<float>(s), 0, 0});
      *objs[s] = obj;
      *fingers[s] = finger;
      // Hidden in the template, so a step object found active was switched on by the guide.
      obj->SetActive(false);
    }
    return root;
  }

  SaveDataCom& save() { return SaveDataCom::Instance(); }
  // Loads home, pushes the guide and lets two frames pass so it can show its step. The finger test
  // subtracts these two frames from its timing, so changing their number shifts its samples.
  TutorialPanel* StartHome() {
    engine::Scenes::Load("home");
    rt.StepFrames(1);
    auto* guide = dynamic_cast<TutorialPanel*>(panels->PushPanel(ComPanelType::TutorialPanel, true));
    rt.StepFrames(2);
    return guide;
  }
  // Lists the active step objects in rising order. Comparing the whole list also catches a step
  // that was left on beside the right one.
  std::vector<int> Shown(TutorialPanel& guide) {
    std::vector<int> shown;
    for (int s = 0; s < TutorialPanel::kSteps; ++s)
      if (guide.StepObj(s)->activeSelf()) shown.push_back(s);
    return shown;
  }
};

TEST_F(GuideWorld, TheSavedStepShowsWhenTheGuideFirstBecomesActive) {
  struct Case {
    int step;
    bool done;
    std::vector<int> shown;
  };
  // Steps 4 and 5 show nothing at the start, since their objects wait for a broadcast, and a
  // finished guide stays hidden even at step 0.
  const std::vector<Case> cases = {{0, false, {0}}, {1, false, {1}}, {2, false, {2}}, {3, false, {3}},
                                   {4, false, {}},  {5, false, {}},  {0, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    save() = SaveDataCom::GetDefaultSaveData();
    save().NowStep = c.step;
    save().HaveComputeEnterGame = c.done;
    TutorialPanel* guide = StartHome();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Shown(*guide), c.shown);
  }
}

TEST_F(GuideWorld, BuyingAndMergingMoveTheOverlayOnAndOpeningTheCarouselEndsStepThree) {
  save().NowStep = 1;
  TutorialPanel* guide = StartHome();
  EXPECT_EQ(Shown(*guide), std::vector<int>{1});
  // Only the save changes and nothing is broadcast, so the guide has to notice the new step by
  // itself within two frames.
  save().NowStep = 2;  // the buy button
  rt.StepFrames(2);
  EXPECT_EQ(Shown(*guide), std::vector<int>{2});
  save().NowStep = 3;  // the merge
  rt.StepFrames(2);
  EXPECT_EQ(Shown(*guide), std::vector<int>{3});
  // The broadcast moves the step at once; no frame is stepped before the check.
  ComEventCenter::Broadcast<ComPanelType>(ComEventTypeEnum::GuideOpenPanel, ComPanelType::SelectPanel);
  EXPECT_EQ(save().NowStep, 4);
  rt.StepFrames(2);
  EXPECT_EQ(Shown(*guide), std::vector<int>{}) << "step 4 waits for the carousel's hint";
  // The saved step is already 5 while the object on view is Step4Obj, so from here the step number
  // and the visible object differ.
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, true);
  EXPECT_EQ(save().NowStep, 5);
  EXPECT_TRUE(save().HaveComputeEnterGame);
  EXPECT_EQ(Shown(*guide), std::vector<int>{4});
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, false);
  EXPECT_EQ(Shown(*guide), std::vector<int>{});
}

TEST_F(GuideWorld, OpenedPanelsMoveTheStepOnlyWhereTheTableSays) {
  struct Case {
    const char* what;
    ComPanelType panel;
    int step;
    bool done;
    int after;
    bool wheelFlag;
  };
  // The carousel moves step 3 to 4 only while the guide is unfinished. The wheel moves step 5 to 6
  // and sets its flag; at step 6 it changes neither.
  const std::vector<Case> cases = {
      {"the carousel during the guide", ComPanelType::SelectPanel, 3, false, 4, false},
      {"the carousel after the guide", ComPanelType::SelectPanel, 5, true, 5, false},
      {"the wheel at step 5", ComPanelType::RotateWheelPanel, 5, true, 6, true},
      {"the wheel at another step", ComPanelType::RotateWheelPanel, 6, true, 6, false},
      {"another panel", ComPanelType::StorePanel, 3, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save() = SaveDataCom::GetDefaultSaveData();
    save().NowStep = c.step;
    save().HaveComputeEnterGame = c.done;
    TutorialPanel* guide = StartHome();
    ASSERT_NE(guide, nullptr);
    // Called directly, so the rules are checked without the event centre in between.
    guide->WhenOpenPanel(c.panel);
    EXPECT_EQ(save().NowStep, c.after);
    EXPECT_EQ(save().HaveFirstOpenRotatePanel, c.wheelFlag);
  }
}

TEST_F(GuideWorld, ClosingTheCarouselWithoutFiringStillEndsTheMainGuide) {
  save().NowStep = 4;
  TutorialPanel* guide = StartHome();
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, false);
  EXPECT_TRUE(save().HaveComputeEnterGame);
  EXPECT_FALSE(guide->Step4Obj->activeSelf());
  // Without the shoot hint the step stays at 4, while the path through the hint ends at 5.
  // HaveComputeEnterGame, not the step, marks the main guide as finished.
  EXPECT_EQ(save().NowStep, 4);
}

TEST_F(GuideWorld, TheWheelFingerShowsFromLevelFiveAndGoesWhenTheWheelOpens) {
  // Level 4 is the last without the finger and level 5 the first with it.
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    save() = SaveDataCom::GetDefaultSaveData();
    save().NowStep = 5;
    save().HaveComputeEnterGame = true;
    save().PlayerLevel = level;
    TutorialPanel* guide = StartHome();
    ComEventCenter::Broadcast<>(ComEventTypeEnum::OpenRotatePanelGuide);
    EXPECT_EQ(guide->Step5Obj->activeSelf(), level == 5);
    ComEventCenter::Broadcast<ComPanelType>(ComEventTypeEnum::GuideOpenPanel, ComPanelType::RotateWheelPanel);
    // Holds for both levels: opening the wheel moves the step on even when the finger was never
    // shown.
    EXPECT_EQ(save().NowStep, 6);
    EXPECT_TRUE(save().HaveFirstOpenRotatePanel);
    rt.StepFrames(2);
    EXPECT_FALSE(guide->Step5Obj->activeSelf());
  }
}

TEST_F(GuideWorld, EachFingerMovesFromItsNotedPlace) {
  struct Case {
    int step;
    // An index into the position, 0 for x and 1 for y.
    int axis;
    float by;
    double end;  // seconds to the far end
    bool yoyo;   // comes back, or restarts from the noted place
  };
  // Finger 0 moves 59 up in one second and comes back; finger 2 moves 270 along x in two seconds
  // and starts over.
  for (const Case& c : {Case{0, 1, 59, 1, true}, Case{2, 0, 270, 2, false}}) {
    SCOPED_TRACE(c.step);
    save() = SaveDataCom::GetDefaultSaveData();
    save().NowStep = c.step;
    TutorialPanel* guide = StartHome();
    engine::Entity* finger = guide->Finger(c.step);
    const float from = (c.step == 0 ? guide->fingerVec : guide->fingerVec2)[c.axis];
    EXPECT_FLOAT_EQ(from, 100.0f * static_cast<float>(c.step) * (c.axis == 0 ? 1.0f : 0.0f));
    // Two frames have run since the finger started.
    rt.StepSeconds(c.end - 2.0 / 60 - 0.02);
    EXPECT_NEAR(finger->transform().localPosition()[c.axis], from + c.by, c.by * 0.05f) << "at the far end";
    // About 0.18 s past the far end. A returning finger is still beyond half way, while a
    // restarted one is short of it: finger 2 must be below 200 + 135.
    rt.StepSeconds(0.2);
    const float after = finger->transform().localPosition()[c.axis];
    if (c.yoyo)
      EXPECT_GT(after, from + c.by * 0.5f) << "on its way back";
    else
      EXPECT_LT(after, from + c.by * 0.5f) << "again from the noted place";
  }
}

// Masks on a canvas drawn above the one holding two buttons.
class MaskTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  int leftClicks = 0, rightClicks = 0;
  UiTransform* left = nullptr;
  UiTransform* right = nullptr;
  UiTransform* overlay = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    engine::Entity* canvas = engine::Entity::CreateWith<UiTransform>("Canvas");
    canvas->Add<engine::ui::Canvas>();
    // The click handler keeps a reference to the counter, so the counters have to be members that
    // outlive SetUp, not locals.
    auto button = [&](const char* name, float x, int& clicks) {
      engine::Entity* b = engine::Entity::CreateWith<UiTransform>(name, &canvas->transform());
      auto& t = b->transformAs<UiTransform>();
      t.SetSizeDelta({200, 200});
      t.SetAnchoredPosition({x, 0});
      b->Add<engine::ui::Image>();
      b->Add<engine::ui::Button>()->onClick().Add([&clicks] { ++clicks; });
      return &t;
    };
    // The buttons are 200 wide, so from the centre Left covers x from -400 to -200 and Right from
    // 200 to 400, with a clear gap between them.
    left = button("Left", -300, leftClicks);
    right = button("Right", 300, rightClicks);
    engine::Entity* top = engine::Entity::CreateWith<UiTransform>("Overlay", &canvas->transform());
    auto* sorted = top->Add<engine::ui::Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortOrder(80);
    overlay = &top->transformAs<UiTransform>();
    // Anchored to all four corners with no extra size, the overlay covers the whole canvas and
    // lies over both buttons.
    overlay->SetAnchors({0, 0}, {1, 1});
    overlay->SetSizeDelta({0, 0});
    // The overlay comes first in the hierarchy: only its sort order puts it on top.
    overlay->SetAsFirstSibling();
    rt.StepFrames(2);
  }
  // Makes a child that fills the overlay, so a mask put on it meets each tap and its filter alone
  // decides what reaches the buttons.
  engine::Entity* Stretched(const char* name) {
    engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, &overlay->entity().transform());
    auto& t = e->transformAs<UiTransform>();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({0, 0});
    return e;
  }
  // Takes a point measured from the screen's centre; half of 1080 by 1920 is added, so {-300, 0}
  // becomes {240, 960}. Down and up go into separate frames, so the press is seen before the
  // release.
  void Tap(Vector2 at) {
    const Vector2 screen = at + Vector2(540, 960);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, screen});
    rt.StepFrames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, screen});
    rt.StepFrames(1);
  }
};

TEST_F(MaskTest, AGuideMaskLetsATapThroughOnlyOverItsTarget) {
  auto* mask = Stretched("Mask")->Add<GuideMask>();
  // The target is given by name, so the button must keep the name Left.
  mask->TargetName = "Left";
  rt.StepFrames(2);
  EXPECT_NEAR(mask->targetMax.x - mask->targetMin.x, 200, 0.5f) << "the hole follows the target's bounds";
  struct Case {
    const char* what;
    Vector2 at;
    int left, right;
  };
  // The counts add up over the rows: the first tap makes left 1, and the two blocked taps must
  // leave it there.
  const std::vector<Case> cases = {{"in the hole", {-300, 0}, 1, 0},
                                   {"over the other button", {300, 0}, 1, 0},
                                   {"beside the hole", {-300, 300}, 1, 0}};
  for (const Case& c : cases) {
    Tap(c.at);
    EXPECT_EQ(leftClicks, c.left) << c.what;
    EXPECT_EQ(rightClicks, c.right) << c.what;
  }
  // The mesh is the frame around the hole: 8 corners, 8 triangles.
  EXPECT_EQ(mask->mesh().vertices.size(), 8u);
  EXPECT_EQ(mask->mesh().indices.size(), 24u);
  // Without raycasting through, or with the target gone, the mask takes every tap.
  mask->IsRaycast = false;
  // The hole is still in place, but with IsRaycast off the tap doesn't pass, so the count stays at
  // 1.
  Tap({-300, 0});
  EXPECT_EQ(leftClicks, 1);
  mask->IsRaycast = true;
  left->entity().SetActive(false);
  // The mesh follows the vanished target only after a frame.
  rt.StepFrames(1);
  EXPECT_EQ(mask->mesh().vertices.size(), 4u) << "no hole: the whole rectangle";
  Tap({300, 0});
  EXPECT_EQ(rightClicks, 0);
}

TEST_F(MaskTest, TheHollowMaskAndTheGuideTargetFilterTheSameWay) {
  auto* hollow = Stretched("Hollow")->Add<HollowOutMask>();
  // Takes the transform itself, where GuideMask looks for a name.
  hollow->SetTarget(right);
  rt.StepFrames(1);
  Tap({300, 0});
  EXPECT_EQ(rightClicks, 1);
  Tap({-300, 0});
  EXPECT_EQ(leftClicks, 0);
  // Hidden first, because it fills the same area and would go on blocking taps meant for the next
  // filter.
  hollow->entity().SetActive(false);
  auto* target = Stretched("Target")->Add<GuideTarget>();
  target->exObj = {left};
  rt.StepFrames(1);
  Tap({-300, 0});
  EXPECT_EQ(leftClicks, 1);
  Tap({300, 0});
  EXPECT_EQ(rightClicks, 1) << "blocked outside the first rectangle with an active parent";
  // Unlike GuideMask, which takes each tap once its target is gone, an empty list here lets them
  // all through.
  target->exObj.clear();
  Tap({300, 0});
  EXPECT_EQ(rightClicks, 2) << "with no rectangle nothing is blocked";
}

}  // namespace
