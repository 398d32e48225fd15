#pragma once
// The game as the runner builds it, headless, on a screen of a given shape and in a given system
// language, with a save folder of its own; and the screens the layout and text checks visit.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Dump.h"
#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/TiliManager.h"
#include "merge/BoardServices.h"
#include "shooting/play/UIManager.h"
#include "tests/GameWorldStart.h"
#include "tests/TempFolder.h"
#include "tests/layout/ScreenCheck.h"
#include "tests/layout/TextContrast.h"

namespace layout_test {

using nlohmann::json;

// The game as the runner builds it, on a screen of the shape, with a save folder of its own.
class ScreenWorld {
 public:
  explicit ScreenWorld(const ScreenShape& shape, const std::string& language = "English") {
    GameGlobals::ResetAll();
    engine::Screen::SetSize(shape.width, shape.height);
    engine::PlatformSettings settings = test_support::WorldSettings(folder.path());
    settings.device.language = language;
    test_support::StartGame(rt, settings);
  }
  ~ScreenWorld() {
    if (!rt.quitting()) rt.Quit();
    engine::Platform::Stop();
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    GameGlobals::ResetAll();
  }
  ScreenWorld(const ScreenWorld&) = delete;
  ScreenWorld& operator=(const ScreenWorld&) = delete;

  // Writes the save the next scene reads.
  void WithSave(const std::function<void(SaveDataCom&)>& change) {
    test_support::WritePastGuideSave(folder.path(), change);
  }

  static float ScaleOf(const std::string& root) {
    engine::Entity* e = engine::FindByName(root);
    const auto* scaler = e ? e->Get<engine::ui::ScreenScaler>() : nullptr;
    return scaler ? scaler->scaleFactor() : 0.0f;
  }
  static engine::ui::Text* TextAt(const std::string& path) {
    const size_t slash = path.find('/');
    engine::Entity* root = engine::FindByName(path.substr(0, slash));
    engine::Transform* t = !root                        ? nullptr
                           : slash == std::string::npos ? &root->transform()
                                                        : root->transform().Child(path.substr(slash + 1));
    return t ? t->entity().Get<engine::ui::Text>() : nullptr;
  }
  static TextLook LookOf(const std::string& path) {
    const engine::ui::Text* text = TextAt(path);
    if (!text) return {};
    const int anchor = static_cast<int>(text->alignment());
    return {text->bestFit() ? text->minSize() : text->fontSize(), text->fontSize(), anchor % 3, anchor / 3};
  }

  std::vector<std::string> Faults(const ScreenShape& shape) const {
    const json dump = engine::Dump::Build();
    std::vector<std::string> faults =
        layout_test::Faults(layout_test::ReadWidgets(dump, shape, ScaleOf, LookOf), shape, ScaleOf);
    for (std::string& fault : ContrastFaults()) faults.push_back(std::move(fault));
    return faults;
  }
  // The home screen with one of its panels open.
  void HomeWith(ComPanelType panel) {
    engine::Scenes::Load("demo");
    rt.StepSeconds(3);
    EXPECT_TRUE(BoardServices::PushPanel(panel));
    rt.StepSeconds(1);
  }
  // A shooting level with one of its end panels open for `seconds`.
  void LevelEndPanel(GamEnum::PanelType panel, float seconds, GamEnum::eLevelType type = GamEnum::eLevelType::Normal) {
    engine::Scenes::Load("SimpleMain1");
    rt.StepSeconds(2);
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    ASSERT_NE(UIManager::_instance.Get(), nullptr);
    GameManager::instance->LevelType = type;
    UIManager::_instance->OpenPanel(panel);
    rt.StepSeconds(seconds);
  }
  // A shooting level of the kind, started as the home screen starts one: the kind is set first.
  void Level(GamEnum::eLevelType type) {
    engine::Scenes::Load("demo");
    rt.StepSeconds(1);
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    GameManager::instance->LevelType = type;
    engine::Scenes::Load("SimpleMain1");
    rt.StepSeconds(2);
  }
  // Taps the centre of the named entity (screen points).
  void Tap(const std::string& name) {
    engine::Entity* e = engine::FindByName(name);
    ASSERT_NE(e, nullptr) << name;
    const auto c = e->transformAs<engine::ui::UiTransform>().WorldCorners();
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
    rt.StepFrames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
    rt.StepFrames(3);
  }

  test_support::TempFolder folder;
  engine::Runtime rt;
  engine::LogCapture log;
};

struct Screen {
  const char* name;
  std::function<void(ScreenWorld&)> show;
  std::vector<std::string> shown;  // entities the screen must show (active), by name
};

// The phones and tablets players have; the level's screens are also played in a small phone's
// window and a landscape desktop window.
const std::vector<ScreenShape>& PhoneShapes();
const std::vector<ScreenShape>& LevelShapes();

// The screens of the game, by group.
const std::vector<Screen>& KitScreens();
const std::vector<Screen>& LevelScreens();
const std::vector<Screen>& EndScreens();
const std::vector<Screen>& MenuScreens();
const std::vector<Screen>& OfferScreens();
const std::vector<Screen>& ShopScreens();
const std::vector<Screen>& BoardScreens();

}  // namespace layout_test
