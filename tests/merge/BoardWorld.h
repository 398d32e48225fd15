/*
 * Builds a small home scene for tests and steps it frame by frame with no real panels, ads or disk
 * save. SetUp starts the engine, replaces the outside services with recorders and registers the
 * scenes. A test then changes the save through FreshSave, calls StartDemo, and reads the result
 * from the save, the guns or the recorded calls. The save must be ready before StartDemo, because
 * the scene is set up from it. The scene and service callbacks point back into the fixture, so
 * they are usable only while it lives.
 */
#pragma once
// A headless "demo" with the economy controller, the board and its gun layer, stepped by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/Draggable.h"
#include "merge/DroppableSpace.h"
#include "merge/SpacesManager.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace board_test {

class BoardWorld : public ::testing::Test {
  // Declared ahead of the runtime and the log, so it is built before them and destroyed after
  // them.
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  ComposeGameController* controller = nullptr;
  SpacesManager* spaces = nullptr;
  BowsManager* bows = nullptr;
  engine::Entity* hand = nullptr;
  bool video = false;
  std::vector<ComPanelType> pushed, closed;
  std::vector<std::string> services;  // the other managers' calls, in order
  bool enteredLevel = false;

  // The engine start comes first, as it installs what the scenes need. The fixed seed, 11, makes
  // the random draws repeat from run to run.
  void SetUp() override {
    merge_test::StartBoardWorld(rt, log, 11);
    BoardServices::videoReady = [this] { return video; };
    BoardServices::pushPanel = [this](ComPanelType panel) { pushed.push_back(panel); };
    BoardServices::closePanel = [this](ComPanelType panel) { closed.push_back(panel); };
    BoardServices::clearPoolAndPanels = [this] { services.push_back("clear"); };
    BoardServices::playHomeMusic = [this] { services.push_back("music"); };
    BoardServices::enteredLevel = [this] { return enteredLevel; };
    engine::Scenes::Register("demo", [this] { BuildDemo(); });
    engine::Scenes::Register("SimpleMain1", [] { engine::Entity::Create("Track"); });
    engine::Scenes::Register("empty", [] {});
    TiliManager::SetTili(50);
  }

  // Loading an empty scene and stepping one frame takes the demo's objects down while the
  // fixture's members, which the callbacks use, still exist.
  void TearDown() override {
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
  }

  SaveDataCom& save() { return SaveDataCom::Instance(); }

  // The default first-run record past the first-run guide, then the test's changes.
  SaveDataCom& FreshSave() {
    save() = SaveDataCom::GetDefaultSaveData();
    save().HaveComputeEnterGame = true;
    return save();
  }

  // Runs again at every load of "demo" and points these members at the new objects, so pointers a
  // test took before a reload must not be used after it.
  void BuildDemo() {
    controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
    engine::Entity* canvas = engine::Entity::CreateWith<engine::ui::UiTransform>("Canvas");
    canvas->Add<engine::ui::Canvas>();
    engine::Entity* board = engine::Entity::CreateWith<engine::ui::UiTransform>("Board", &canvas->transform());
    board->transformAs<engine::ui::UiTransform>().SetSizeDelta({600, 900});
    spaces = board->Add<SpacesManager>();
    engine::Entity* layer = engine::Entity::CreateWith<engine::ui::UiTransform>("Bows", &canvas->transform());
    bows = layer->Add<BowsManager>();
    hand = engine::Entity::CreateWith<engine::ui::UiTransform>("Hand", &canvas->transform());
    bows->handImage = hand;
  }

  // Loads "demo" and runs its first frame (the set-ups).
  void StartDemo() {
    engine::Scenes::Load("demo");
    rt.StepFrames(2);
  }

  // Gives a copy of the saved list, or an empty one when the save has none, so a test can keep it
  // for comparison.
  std::vector<int> Board() const {
    const SaveDataCom& s = SaveDataCom::Instance();
    return s.SpaceUseList ? *s.SpaceUseList : std::vector<int>{};
  }
  std::vector<std::string> GunNames() const {
    std::vector<std::string> names;
    for (Draggable* gun : bows->Guns()) names.push_back(gun->entity().name());
    return names;
  }
  // Children without a DroppableSpace are passed over, so other objects under the board do not
  // disturb the count.
  int OccupiedCount() const {
    int n = 0;
    for (engine::Transform* child : spaces->transform().children())
      if (auto* s = child->entity().Get<DroppableSpace>(); s && s->isOccupied) ++n;
    return n;
  }
};

}  // namespace board_test
