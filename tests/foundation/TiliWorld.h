#pragma once

// A world for the stamina meter and banner tests: a runtime with the UI and tweens, the platform
// services on a data folder of the test's own (which can outlive the runtime, to play a restart),
// the ad wrapper on the platform's ad SDK (unless a test goes without), and a meter built with the
// children the meter looks for.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ADMgr.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/TempFolder.h"

namespace tili_test {

using DataFolder = test_support::TempFolder;

// Order matters: the platform stops before the runtime goes.
class World {
 public:
  explicit World(const std::filesystem::path& data, bool withAds = true) {
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    engine::PlatformSettings settings;
    settings.dataDir = data.string();
    settings.http = "scripted";
    engine::AdSimulatorOptions ads;
    ads.loadFrames = 2;
    ads.videoSeconds = ads.interstitialSeconds = ads.offerwallSeconds = 0;
    platform = &engine::Platform::Start(rt, settings, ads);
    if (withAds) adMgr = engine::Entity::Create("ADMgr")->Add<ADMgr>();
  }
  // Quitting first lets the ad wrapper unsubscribe while the platform's SDK still exists.
  ~World() {
    if (!rt.quitting()) rt.Quit();
    engine::Platform::Stop();
    GameGlobals::ResetAll();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  engine::Runtime rt;
  engine::Platform* platform = nullptr;
  ADMgr* adMgr = nullptr;
};

inline engine::ui::UiTransform& UiChild(engine::Transform& parent, const std::string& name, bool active = true) {
  engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent);
  e->SetActive(active);
  return static_cast<engine::ui::UiTransform&>(e->transform());
}

// The meter as a scene holds it: the bar "tiliSlider" (hidden) with its "Text" and fill "value",
// and the refill offer "rvgettitli" (hidden) with its buttons "close" and "watch rv".
struct Meter {
  engine::Entity* canvas = nullptr;
  engine::Entity* root = nullptr;
  TiliManager* tili = nullptr;

  engine::Entity& bar() const { return root->transform().Child("tiliSlider")->entity(); }
  engine::Entity& offer() const { return root->transform().Child("rvgettitli")->entity(); }
  engine::ui::Text& text() const {
    return *root->transform().Child("tiliSlider/Text")->entity().Get<engine::ui::Text>();
  }
  engine::ui::Image& fill() const {
    return *root->transform().Child("tiliSlider/value")->entity().Get<engine::ui::Image>();
  }
  engine::ui::Button& button(const std::string& name) const {
    return *root->transform().Child("rvgettitli/" + name)->entity().Get<engine::ui::Button>();
  }
};

inline Meter MakeMeter() {
  Meter m;
  m.canvas = engine::Entity::CreateWith<engine::ui::UiTransform>("Canvas");
  m.canvas->Add<engine::ui::Canvas>();
  auto& root = UiChild(m.canvas->transform(), "tili");
  auto& bar = UiChild(root, "tiliSlider", false);
  UiChild(bar, "Text").entity().Add<engine::ui::Text>();
  auto* fill = UiChild(bar, "value").entity().Add<engine::ui::Image>();
  fill->SetType(engine::ui::Image::Type::Filled);
  auto& offer = UiChild(root, "rvgettitli", false);
  UiChild(offer, "close").entity().Add<engine::ui::Button>();
  UiChild(offer, "watch rv").entity().Add<engine::ui::Button>();
  m.root = &root.entity();
  m.tili = m.root->Add<TiliManager>();
  return m;
}

}  // namespace tili_test
