/*
 * Builds a home scene in code and loads it through the engine's own scene calls, so tests can
 * drive the real components frame by frame. SetUp registers the builder, the test then prepares
 * the save record, and StartDemo loads the scene, which runs BuildDemo and fills the pointers the
 * lookups use. Board reads the saved list, while Space and GunOn read the live scene, so a test
 * can compare the two. Until StartDemo has run the scene pointers are null and those two lookups
 * must not be called.
 */
#pragma once
// A headless home scene: the controller, the board with its gun layer, the sell button, the gun
// display and the home screen's counters and buy button, stepped by hand.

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
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/Draggable.h"
#include "merge/Droppable.h"
#include "merge/DroppableSpace.h"
#include "merge/SpacesManager.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorldStart.h"

namespace home_test {

class HomeWorld : public ::testing::Test {
  // Declared first, so it is constructed before the runtime and the log capture and destroyed
  // after both.
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  // These point into the loaded scene and own nothing. BuildDemo sets them afresh, but loading
  // another scene does not reset them.
  ComposeGameController* controller = nullptr;
  SpacesManager* spaces = nullptr;
  BowsManager* bows = nullptr;
  ComposeUIManager* ui = nullptr;
  engine::Entity* recycle = nullptr;
  engine::Entity* carBg = nullptr;

  void SetUp() override {
    merge_test::StartBoardWorld(rt, log, 5);
    TiliManager::SetTili(50);
    // The builder captures this fixture, so "demo" may be loaded only while the test object lives.
    engine::Scenes::Register("demo", [this] { BuildDemo(); });
    engine::Scenes::Register("empty", [] {});
  }

  void TearDown() override {
    // Leaves "demo" while rt and the captured fixture still exist, since members are destroyed
    // only after TearDown.
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    // Puts back the value SetUp chose, so a test that spends some does not pass the change on.
    TiliManager::SetTili(50);
  }

  SaveDataCom& save() { return SaveDataCom::Instance(); }
  // A record past the first-run guide, then the test's changes.
  SaveDataCom& FreshSave(bool guideDone = true) {
    // Assigns into the one shared record and returns it, which allows FreshSave().SpaceUseList =
    // ... in a single statement.
    save() = SaveDataCom::GetDefaultSaveData();
    save().HaveComputeEnterGame = guideDone;
    return save();
  }

  engine::Entity* Ui(engine::Transform& parent, const char* name, engine::Vector2 size) {
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent);
    e->transformAs<engine::ui::UiTransform>().SetSizeDelta(size);
    return e;
  }
  engine::ui::Text* TextUi(engine::Transform& parent, const char* name) {
    return Ui(parent, name, {200, 50})->Add<engine::ui::Text>();
  }

  void BuildDemo() {
    GameManager::Instance();
    controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
    engine::Entity* canvas = engine::Entity::CreateWith<engine::ui::UiTransform>("Canvas");
    canvas->Add<engine::ui::Canvas>();
    engine::Entity* board = Ui(canvas->transform(), "Board", {650, 680});
    spaces = board->Add<SpacesManager>();
    bows = Ui(canvas->transform(), "Bows", {1080, 1920})->Add<BowsManager>();
    recycle = Ui(canvas->transform(), "RecycleButton", {170, 170});
    recycle->Add<engine::ui::Image>();
    recycle->Add<Droppable>();
    carBg = Ui(canvas->transform(), "CarBg", {600, 400});
    carBg->Add<Droppable>();
    controller->WaitToDesPool = Ui(canvas->transform(), "WaitToDesPool", {10, 10});

    engine::Entity* home = engine::Entity::CreateWith<engine::ui::UiTransform>("Home", &canvas->transform());
    // Home stays inactive until its references are filled, so whatever ComposeUIManager does on
    // activation finds them set.
    home->SetActive(false);
    ui = home->Add<ComposeUIManager>();
    ui->recyleButtonImage = recycle;
    ui->text_Gold = TextUi(home->transform(), "text_Gold");
    ui->text_GoldSecond = TextUi(home->transform(), "text_GoldSecond");
    ui->text_Diamond = TextUi(home->transform(), "text_Diamond");
    ui->text_Level = TextUi(home->transform(), "text_Level");
    ui->text_SpeedButton = TextUi(home->transform(), "text_SpeedButton");
    ui->text_Income = TextUi(home->transform(), "text_Income");
    ui->text_Speed = TextUi(home->transform(), "text_Speed");
    engine::Entity* buy = Ui(home->transform(), "btn_Buy", {400, 190});
    // The button's own picture and Grey_sprite are separate, differently named sprites, so a test
    // can tell which one is shown.
    buy->Add<engine::ui::Image>()->SetSprite(std::make_shared<engine::Sprite>("Blue", nullptr));
    ui->Grey_sprite = std::make_shared<engine::Sprite>("Grey", nullptr);
    ui->btn_Buy = buy;
    ui->text_BuyMoney = TextUi(buy->transform(), "Text");
    TextUi(buy->transform(), "Name");
    ui->noMoneyGuideObj = Ui(home->transform(), "noMoneyGuideObj", {10, 10});
    ui->text_GunIncrease = TextUi(home->transform(), "text_GunIncrease");
    ModeButton(home->transform(), "btn_Rally", ui->btn_Rally, ui->text_RallyBest, ui->text_RallyTickts);
    ModeButton(home->transform(), "btn_Arena", ui->btn_Arena, ui->text_ArenaBest, ui->text_ArenaTickts);
    // The three share one entity name, so tell them apart by the fields of ui and not by a lookup.
    for (auto* point : {&ui->redPoint1, &ui->redPointCheckIn, &ui->redPointTask})
      *point = Ui(home->transform(), "RedPoint", {30, 30})->Add<engine::ui::Image>();
    ui->VIP_RedPoint = Ui(home->transform(), "VIP_RedPoint", {30, 30});
    ui->Store_RedPoint = Ui(home->transform(), "Store_RedPoint", {30, 30});
    home->SetActive(true);
  }

  // A mode button as the scene places it: hidden, with its picture, texts and lock.
  void ModeButton(engine::Transform& parent, const char* name, engine::Ref<engine::Entity>& button,
                  engine::Ref<engine::ui::Text>& best, engine::Ref<engine::ui::Text>& tickets) {
    engine::Entity* b = Ui(parent, name, {100, 100});
    b->Add<engine::ui::Image>();
    best = TextUi(b->transform(), "Best");
    tickets = TextUi(b->transform(), "Tickets");
    Ui(b->transform(), "Lock", {100, 100})->SetActive(false);
    b->SetActive(false);
    button = b;
  }

  void StartDemo() {
    engine::Scenes::Load("demo");
    rt.StepFrames(2);
  }

  // Returns a copy, so a test can keep it and compare after more frames. A save without a list
  // reads as an empty one.
  std::vector<int> Board() const {
    const SaveDataCom& s = SaveDataCom::Instance();
    return s.SpaceUseList ? *s.SpaceUseList : std::vector<int>{};
  }
  engine::Transform* Space(int i) const { return spaces->transform().Child(std::to_string(i)); }
  // Goes by each gun's own spaceTrans, not by the save; null means no gun sits there.
  Draggable* GunOn(int i) const {
    for (Draggable* gun : bows->Guns())
      if (gun->spaceTrans.Get() == Space(i)) return gun;
    return nullptr;
  }
  static std::vector<int> List(std::vector<int> head, size_t size = 12) {
    // Pads with -1, the mark of a free space, and never cuts: {2, 5} becomes 2, 5 and ten times
    // -1, while thirteen entries stay thirteen.
    head.resize(std::max(size, head.size()), -1);
    return head;
  }
  double Row(int id, std::string GunPropertyData::*field) const {
    // The id is the 0-based row and is not range checked. The field holds text such as "12.5K",
    // which GetDouble turns into 12500.
    return ComposeGameController::GetDouble(controller->gunPropertyDatas[static_cast<size_t>(id)].*field);
  }
};

}  // namespace home_test
