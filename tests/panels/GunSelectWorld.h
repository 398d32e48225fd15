/*
 * Gives panel tests an engine, a default save and ready-made templates, so that real panel code
 * runs without the game's own scenes. SetUp only registers templates and scenes; StartHome loads
 * "home", and BuildHome then creates the controller, the canvas and the panel manager and turns
 * panelTemplates into the panel list. A derived fixture therefore registers its own template and
 * sets panelTemplates after the base SetUp and before StartHome. Panels are then pushed through
 * `panels`, and tests read the results from the save, the panel's fields and `paid`.
 */
#pragma once
// A home scene for the menu panels, built by hand: the panel stack under "PopUpWindows", the
// economy controller, 40 test gun models with a coloured, outlined material, and the panel list
// (the home carousel, assembled as its template would be, unless a test names others). The
// in-fight carousel is assembled from the same parts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "panels/GunsPlayAnimator.h"
#include "panels/ScrollCanStop.h"
#include "panels/SelectPanel.h"
#include "panels/SelectPanel_InFight.h"
#include "panels/SetGunsProperty.h"
#include "tests/ExpectFaults.h"

namespace panels_test {

using engine::ui::UiTransform;

// The colour each test model starts with, shared so that a test can tell whether a panel has
// changed or restored it.
inline const engine::Color kOwnColor{0.8f, 0.2f, 0.1f, 1};

class GunSelectWorld : public ::testing::Test {
  // Declared first, so it is constructed before the engine and the log capture and destroyed after
  // them.
  PartialWorldFaults partialWorld_;

 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  // Both pointers are null until StartHome has built the home.
  PanelManager* panels = nullptr;
  ComposeGameController* controller = nullptr;
  // The home's panel list, by template path.
  std::vector<std::string> panelTemplates = {"Test/SelectPanel"};

  void SetUp() override {
    log.SetQuiet(true);
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    // The bus, the kept controller and the save are static and outlive a test, so what an earlier
    // one left is dropped before anything new is built.
    ComEventCenter::Clear();
    ComposeGameController::ForgetKept();
    SaveDataCom::DropInstance();
    // An empty result means there is no stored save to load. It is set before Instance is next
    // asked for, and the defaults are then written over whatever that creates.
    SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
    SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
    // The lambda copies n, so each path builds the model with its own number.
    for (int n = 1; n <= 40; ++n)
      engine::Templates::Register("GunsNoArms/" + std::to_string(n), [n] { return Model(n); });
    engine::Templates::Register("Test/SelectPanel", BuildSelectPanel);
    engine::Templates::Register("Test/InFight", BuildInFight);
    // The scene calls back into this fixture, so it may be loaded only while the fixture lives.
    engine::Scenes::Register("home", [this] { BuildHome(); });
    engine::Scenes::Register("empty", [] {});
  }
  void TearDown() override {
    // The home is replaced first and a frame is run, so its objects meet the change while the bus,
    // the save and the templates are still there; those are cleared afterwards.
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    ComEventCenter::Clear();
    SaveDataCom::DropInstance();
    engine::Templates::UnregisterAll();
  }

  void StartHome() {
    engine::Scenes::Load("home");
    rt.StepFrames(2);
  }

  static engine::Entity* Model(int n) {
    engine::Entity* model = engine::Entity::Create(std::to_string(n));
    model->Add<engine::Animator>();
    model->Add<engine::AudioSource>();
    engine::Entity* body = engine::Entity::Create("Body", &model->transform());
    // A new material for each model built, so recolouring one does not show on another.
    auto material = std::make_shared<engine::Material>("Standard", "Body");
    material->SetColor(engine::Material::kColor, kOwnColor);
    material->SetFloat("_OpenLine", 1);
    body->Add<engine::MeshRenderer>()->SetSharedMaterial(material);
    // The muzzle effect a shot restarts.
    model->Add<GunsPlayAnimator>()->particles = engine::Entity::Create("Muzzle", &model->transform());
    return model;
  }

  // The entity is created with a UiTransform from the start, which the cast on the next line
  // relies on. A null parent makes a root.
  static engine::Entity* Node(const char* name, engine::Entity* parent, engine::Vector2 size) {
    engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent ? &parent->transform() : nullptr);
    e->transformAs<UiTransform>().SetSizeDelta(size);
    return e;
  }

  static engine::ui::Text* Label(const char* name, engine::Entity* parent) {
    return Node(name, parent, {300, 60})->Add<engine::ui::Text>();
  }

  // The parts both carousels have: buttons, captions, the strip with its slot template (a
  // picture and a lock), the choice's effect and the property box with a speed bar.
  template <class Panel>
  static Panel* BuildCarousel(const char* name) {
    engine::Entity* root = Node(name, nullptr, {1080, 1920});
    auto* panel = root->Add<Panel>();
    panel->btn_Close = Node("btn_Close", root, {130, 130});
    // The word `template` is needed because the panel's type depends on the template parameter.
    panel->btn_Close->template Add<engine::ui::Image>();
    panel->btn_Select = Node("btn_Select", root, {400, 140});
    panel->btn_Select->template Add<engine::ui::Image>();
    panel->HaveSelectTips = Label("HaveSelectTips", panel->btn_Select.Get());
    panel->LockedTips = Label("LockedTips", panel->btn_Select.Get());
    panel->text_Name = Label("text_Name", root);
    panel->text_Level = Label("text_Level", root);
    engine::Entity* scroll = Node("scroll", root, {1000, 600});
    scroll->Add<engine::ui::Image>();
    engine::Entity* content = Node("Content", scroll, {20000, 600});
    // With the pivot on the left edge the strip's x is where its first slot begins, so moving it
    // left by some distance brings later slots into view.
    content->transformAs<UiTransform>().SetPivot({0, 0.5f});
    auto* view = scroll->Add<ScrollCanStop>();
    view->SetContent(&content->transformAs<UiTransform>());
    view->SetVertical(false);
    // No limit on the movement, so a position set by a test is not pulled back to the ends of the
    // strip.
    view->SetMovement(engine::ui::ScrollView::Movement::Unrestricted);
    engine::Entity* item = Node("Item", content, {240, 240});
    item->transformAs<UiTransform>().SetAnchors({0, 0.5f}, {0, 0.5f});
    item->Add<engine::ui::Image>()->SetHitTestable(false);
    item->Add<engine::ui::Button>();
    Node("Picture", item, {200, 200})->Add<engine::ui::Image>()->SetHitTestable(false);
    Node("Lock", item, {240, 240});
    // Hidden because it is only the pattern for the slots and should not show up as one itself.
    item->SetActive(false);
    panel->Item = item;
    panel->Content = content;
    panel->scroll = scroll;
    panel->scrollRect = view;
    panel->selectParticle = Node("selectParticle", root, {100, 100});
    engine::Entity* box = Node("PropertyBox", root, {900, 260});
    auto* property = box->Add<SetGunsProperty>();
    property->speedSlider = Node("speed", box, {500, 30})->Add<engine::ui::Slider>();
    panel->setGunsProperty = property;
    return panel;
  }

  static engine::Entity* BuildSelectPanel() {
    auto* panel = BuildCarousel<SelectPanel>("SelectPanel");
    // The shared parts come first; what follows is only what SelectPanel has beyond the in-fight
    // carousel.
    engine::Entity* root = &panel->entity();
    panel->SelectBtnText = Label("SelectBtnText", panel->btn_Select.Get());
    panel->text_GunPower = Label("text_GunPower", root);
    panel->image_Guntype = Node("image_Guntype", root, {90, 90})->Add<engine::ui::Image>();
    return root;
  }

  // Registered in SetUp but not in the default panel list, so a test that wants it in the list has
  // to name its path.
  static engine::Entity* BuildInFight() { return &BuildCarousel<SelectPanel_InFight>("SelectPanel_InFight")->entity(); }

  // Runs at the end of the home scene's building.
  virtual void OnHome() {}

  // The rewards sent to the reward panel, as the home screen would receive them.
  std::vector<std::pair<int, double>> paid;
  // `seen` is null at first and must be set before a reward arrives, because Got writes through it
  // unchecked.
  struct RewardProbe : engine::Component {
    std::vector<std::pair<int, double>>* seen = nullptr;
    void Got(int d, double c) { seen->emplace_back(d, c); }
  };
  // Call it once per home, from OnHome or later: a second call would add a second listener and
  // record each reward twice.
  void ListenForRewards() {
    auto* probe = engine::Entity::Create("Probe")->Add<RewardProbe>();
    probe->seen = &paid;
    ComEventCenter::AddListener<int, double>(ComEventTypeEnum::addRewardParPanel,
                                             CallBack<int, double>(probe, &RewardProbe::Got));
  }

  void BuildHome() {
    GameManager::Instance();
    controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
    engine::Entity* canvas = engine::Entity::CreateWith<UiTransform>("Canvas");
    // The node for the panel stack and the panel list are both in place before the panel manager
    // is asked for below.
    engine::Entity::CreateWith<UiTransform>("PopUpWindows", &canvas->transform());
    // Drops whatever list the controller came with, so only the templates named by the test can be
    // opened.
    controller->PanelList.clear();
    for (const std::string& path : panelTemplates) controller->PanelList.emplace_back(engine::Templates::Get(path));
    panels = PanelManager::Instance();
    OnHome();
  }

  SaveDataCom& save() { return SaveDataCom::Instance(); }
  // Gives null if the panel pushed is not a SelectPanel. Two frames pass before the caller sees
  // it.
  SelectPanel* Open() {
    auto* panel = dynamic_cast<SelectPanel*>(panels->PushPanel(ComPanelType::SelectPanel, false));
    rt.StepFrames(2);
    return panel;
  }
  // Moves the strip to `x` and lets the carousel see the move.
  void MoveTo(SelectPanel& panel, float x) {
    engine::Transform& content = panel.Content->transform();
    content.SetLocalPosition({x, 0, 0});
    // Placing the strip by code is not a drag, so the carousel is told by hand.
    panel.ChangeValue(0);
  }
  // `k` counts from 0 and must be below the size of gunPool.
  static float ScaleOf(SelectPanel& panel, int k) { return panel.gunPool[static_cast<size_t>(k)]->localScale().x; }
};

}  // namespace panels_test
