// The home screen's layout around a board, and guns dragged with the finger through the event
// system (drop before end-drag): merge, sell, select for shooting.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/guns/GunAssets.h"
#include "content/scenes/HomeScreen.h"
#include "content/scenes/SceneUi.h"
#include "content/templates/BoardTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/DisplayManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/Draggable.h"
#include "merge/SpacesManager.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace {

using engine::PointerEvent;
using engine::Vector2;

// Runs a home scene put together from the board, the gun layer and the home screen, and plays it
// through queued pointer events. The scene builder fills the pointers below, so they are null
// until Start has loaded the scene and go stale once it is left.
class HomeScreenLayout : public ::testing::Test {
  // Declared first, so it is set up before the runtime and the log and destroyed after them.
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  ComposeUIManager* ui = nullptr;
  SpacesManager* spaces = nullptr;
  BowsManager* bows = nullptr;
  engine::ui::UiTransform* board = nullptr;

  void SetUp() override {
    merge_test::StartBoardWorld(rt, log, 2);
    // A known amount, so that the merge test can tell that one was spent.
    TiliManager::SetTili(50);
    content::RegisterBoardTemplates();
    content::RegisterHomeScreenTemplates();
    content::RegisterGunModels();
    content::RegisterGunDisplayModels();
    // Runs at each load of the scene, not here, and points the fixture's members at the new
    // objects. The templates registered above must exist by then, as the board takes its space
    // prefab from them.
    engine::Scenes::Register("home", [this] {
      auto* controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
      engine::ui::UiTransform& canvas = content::scene_ui::MakeCanvas("HomeCanvas");
      engine::Entity* b = engine::Entity::CreateWith<engine::ui::UiTransform>("Board", &canvas);
      board = &b->transformAs<engine::ui::UiTransform>();
      board->SetSizeDelta({650, 680});
      board->SetAnchoredPosition({0, -340});
      spaces = b->Add<SpacesManager>();
      spaces->spacePrefab = engine::Templates::Get(content::kSpaceTemplatePath);
      engine::Entity* layer = engine::Entity::CreateWith<engine::ui::UiTransform>("Bows", &canvas);
      // Anchors at opposite corners with no extra size make the gun layer cover the whole canvas.
      layer->transformAs<engine::ui::UiTransform>().SetAnchors({0, 0}, {1, 1});
      layer->transformAs<engine::ui::UiTransform>().SetSizeDelta({0, 0});
      bows = layer->Add<BowsManager>();
      ui = &content::BuildHomeScreen(canvas, *controller);
    });
    engine::Scenes::Register("empty", [] {});
  }
  // Leaves the scene while the runtime still works, then puts back the amount that a merge
  // lowered, as it is kept in a static that outlives the fixture.
  void TearDown() override {
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    TiliManager::SetTili(50);
  }

  // Loads the home scene on a fresh default save. head gives the gun ids of the first spaces, -1
  // for empty, and is filled up to 12: {1, 1} becomes two guns and ten empty spaces. A longer list
  // would be cut. selectGun counts from 1, while the ids count from 0.
  void Start(std::vector<int> head, int selectGun = 1) {
    SaveDataCom& s = SaveDataCom::Instance();
    // s refers to the live save, so this replaces the whole of it; the settings after it must
    // follow, and all must come before the load.
    s = SaveDataCom::GetDefaultSaveData();
    s.SelectGun = selectGun;
    s.HaveComputeEnterGame = true;
    s.MaxGunLevel = 5;
    head.resize(12, -1);
    s.SpaceUseList = head;
    engine::Scenes::Load("home");
    rt.StepFrames(4);
  }

  // Takes the midpoint of two opposite corners, lower left and upper right. The cast is unchecked,
  // so the transform must be a UiTransform.
  static Vector2 CenterOf(const engine::Transform& t) {
    const auto corners = static_cast<const engine::ui::UiTransform&>(t).WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // Spaces are found by name, which is their index as text; the index must exist on the board.
  Vector2 SpaceCenter(int i) { return CenterOf(*spaces->transform().Child(std::to_string(i))); }
  Vector2 NamedCenter(const char* name) { return CenterOf(engine::FindByName(name)->transform()); }

  // A finger pressed at `from`, moved there in steps over several frames, lifted at `to`.
  void Drag(Vector2 from, Vector2 to) {
    engine::Input::QueuePointer({PointerEvent::Kind::Down, from});
    rt.StepFrames(1);
    // Six equal moves, each with a frame of its own. From x 100 to 400 the finger passes 150, 200
    // and so on, and the sixth lands exactly on the target before the lift.
    for (int i = 1; i <= 6; ++i) {
      engine::Input::QueuePointer({PointerEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / 6)});
      rt.StepFrames(1);
    }
    engine::Input::QueuePointer({PointerEvent::Kind::Up, to});
    rt.StepFrames(1);
  }
  std::vector<int> Board() const { return *SaveDataCom::Instance().SpaceUseList; }
};

TEST_F(HomeScreenLayout, EveryPartSitsOnTheScreenAndOffTheBoard) {
  Start({0});
  const auto boardCorners = board->WorldCorners();
  for (const char* name :
       {"StatusBar", "CarBg", "btn_Buy", "RecycleButton", "btn_Start", "btn_Menu", "btn_Double", "btn_VIP"}) {
    engine::Entity* e = engine::FindByName(name);
    ASSERT_NE(e, nullptr) << name;
    const auto c = e->transformAs<engine::ui::UiTransform>().WorldCorners();
    EXPECT_GE(c[0].x, 0) << name;
    EXPECT_GE(c[0].y, 0) << name;
    EXPECT_LE(c[2].x, 1080) << name;
    EXPECT_LE(c[2].y, 1920) << name;
    // Two boxes are apart if one lies wholly to the left, right, below or above the other;
    // touching edges count as apart.
    const bool apart = c[2].x <= boardCorners[0].x || c[0].x >= boardCorners[2].x || c[2].y <= boardCorners[0].y ||
                       c[0].y >= boardCorners[2].y;
    EXPECT_TRUE(apart) << name << " overlaps the board";
  }
  EXPECT_EQ(ui->text_Gold.Get()->text(), ComposeGameController::GetString(SaveDataCom::Instance().CoinsNum));
  EXPECT_EQ(ui->text_SpeedButton.Get()->text(), "x2");
}

TEST_F(HomeScreenLayout, FingerDragMergesEqualGunsAfterTheWait) {
  Start({1, 1});
  Drag(SpaceCenter(0), SpaceCenter(1));
  EXPECT_EQ(Board()[0], 1);  // still waiting
  // Steps past the wait between the drop and the merge. The two guns of id 1 then become one of id
  // 2 in the space dropped on, and the space dragged from becomes -1.
  rt.StepSeconds(0.35);
  EXPECT_EQ(Board()[0], -1);
  EXPECT_EQ(Board()[1], 2);
  EXPECT_EQ(TiliManager::tili(), 49);
  EXPECT_FALSE(bows->Image_Drag.Get()->activeSelf());
}

TEST_F(HomeScreenLayout, FingerDragOntoTheSellButtonAndTheGunDisplay) {
  Start({3, 4});
  const double coins = SaveDataCom::Instance().CoinsNum;
  Drag(SpaceCenter(1), NamedCenter("CarBg"));
  // Space 1 holds id 4, which is gun level 5 in the save's count.
  EXPECT_EQ(SaveDataCom::Instance().SelectGun, 5);
  Drag(SpaceCenter(0), NamedCenter("RecycleButton"));
  rt.StepFrames(1);
  // The sale must both empty the space and raise the coins above the amount read before the drags.
  EXPECT_EQ(Board()[0], -1);
  EXPECT_GT(SaveDataCom::Instance().CoinsNum, coins);
}

// The screen box of a widget: lower left, upper right.
struct Rect {
  Vector2 low, high;
};
// Box of the widget with this name, which must be in the loaded scene.
Rect BoxOf(const char* name) {
  const auto c = engine::FindByName(name)->transformAs<engine::ui::UiTransform>().WorldCorners();
  return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

TEST_F(HomeScreenLayout, TheChosenGunTurnsInTheGunDisplayClearOfItsTitleAndButton) {
  for (int chosen : {1, 5, 24, 40}) {
    SCOPED_TRACE(chosen);
    Start({3, 4}, chosen);
    auto* display = engine::FindFirst<DisplayManager>();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->go.Get(), nullptr);
    // The shown model carries its gun level as its name, which tells that the right one was
    // picked.
    EXPECT_EQ(display->go->name(), std::to_string(chosen));
    const engine::Camera* camera = engine::FindByName("GunCamera")->Get<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const Rect card = BoxOf("CarBg"), title = BoxOf("Title"), button = BoxOf("btn_Change"),
               bonus = BoxOf("text_GunIncrease");
    // A whole turn, a view every 30 degrees: every corner of the gun stays in the card's free part.
    for (int view = 0; view < 12; ++view) {
      const auto* model = display->go->GetInChildren<engine::MeshRenderer>();
      ASSERT_NE(model, nullptr);
      // Each vertex goes from the model's space through the world to the screen, so the real
      // outline is tested at this angle, not a bounding box.
      for (const engine::Vector3& v : model->entity().Get<engine::MeshFilter>()->sharedMesh()->vertices()) {
        const engine::Vector3 p = camera->WorldToScreenPoint(model->transform().TransformPoint(v));
        // A point behind the camera has no meaningful screen position, so this comes before the
        // side checks.
        ASSERT_GT(p.z, 0);
        ASSERT_GT(p.x, button.high.x) << view;
        ASSERT_LT(p.x, card.high.x) << view;
        ASSERT_LT(p.y, title.low.y) << view;
        ASSERT_GT(p.y, bonus.high.y) << view;
      }
      // Three seconds for 30 degrees is 10 degrees a second, so the twelve views take 36 seconds
      // for the full turn.
      rt.StepSeconds(3);
    }
    // Clears this gun's scene before the next one starts, so that the searches by name and type
    // meet the new objects.
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
  }
}

TEST_F(HomeScreenLayout, AGunDroppedOnTheDisplayTurnsThere) {
  Start({3, 4});
  auto* display = engine::FindFirst<DisplayManager>();
  ASSERT_NE(display, nullptr);
  // Start selects gun 1 by default, so its model is there before the drag.
  EXPECT_EQ(display->go->name(), "1");
  Drag(SpaceCenter(1), NamedCenter("CarBg"));
  // The drop changes the shown model, so the reference is checked again before it is used.
  ASSERT_NE(display->go.Get(), nullptr);
  EXPECT_EQ(display->go->name(), "5");
  EXPECT_TRUE(display->go->activeInHierarchy());
}

TEST_F(HomeScreenLayout, TheBuyButtonTakesAPressWhileTheGateIsOpen) {
  Start({});
  const double coins = SaveDataCom::Instance().CoinsNum;
  const Vector2 at = NamedCenter("btn_Buy");
  // Press and lift are queued together at one point with no move between, which makes a plain tap.
  engine::Input::QueuePointer({PointerEvent::Kind::Down, at});
  engine::Input::QueuePointer({PointerEvent::Kind::Up, at});
  rt.StepFrames(3);
  int guns = 0;
  // The board began empty, so a single filled space is the gun just bought.
  for (int id : Board()) guns += id != -1 ? 1 : 0;
  EXPECT_EQ(guns, 1);
  EXPECT_LT(SaveDataCom::Instance().CoinsNum, coins);
}

}  // namespace
