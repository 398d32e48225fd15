#pragma once

// The first shooting scene, "SimpleMain1", as the game builds it, run headless with the injected
// clock: the platform services on a data folder of the test's own, the game's content registered,
// and a stand-in gun and waves put in by hand before the level begins.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"
#include "shooting/play/UIManager.h"
#include "tests/GameWorldStart.h"
#include "tests/TempFolder.h"
#include "tests/shooting/levels/WaveWorld.h"

namespace shooting_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kScene = "SimpleMain1";

// A gun that notes what the player asks of it.
class StandInGun : public GunsBasic {
 public:
  std::vector<std::string> calls;
  void InShootState() override { calls.push_back("press"); }
  void OutShootState() override { calls.push_back("release"); }
  void OnPlayerMove() override { calls.push_back("move"); }
};

// Counts the fixed steps of the world.
class FixedStepCounter : public engine::Component {
 public:
  int steps = 0;
  void FixedStep() override { ++steps; }
};

// Order matters: the platform stops before the runtime goes.
class World {
 public:
  World() {
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    platform = &test_support::StartGame(rt, test_support::WorldSettings(folder.path()));
  }
  ~World() {
    if (!rt.quitting()) rt.Quit();
    engine::Platform::Stop();
    GameGlobals::ResetAll();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Loads the scene; `beforeLevel` runs once it is built, before the level begins (the player's
  // first frame). Returns the scene's player.
  Player* Load(const std::function<void()>& beforeLevel = {}) {
    engine::Scenes::Load(kScene);
    rt.Step(kFrame);
    if (beforeLevel) beforeLevel();
    rt.Step(kFrame);
    return Player::_instance.Get();
  }
  void Frames(int n) { rt.StepFrames(n, kFrame); }

  // A tap's halves on the touch surface at the screen centre, each taking its frame.
  void Press() { Pointer(engine::PointerEvent::Kind::Down); }
  void Release() { Pointer(engine::PointerEvent::Kind::Up); }

  // The scene's own wave builder and the waves it built taken away, for a level of waves placed
  // by hand (call before the level begins).
  static void HandPlacedWaves() {
    for (LoadWave* loader : engine::FindAll<LoadWave>(true)) {
      for (auto& segment : loader->scenelist) engine::DestroyNow(segment.Get());
      engine::DestroyNow(&loader->entity());
    }
    if (WaveMananger* registry = WaveMananger::Get()) registry->Clear();
  }

  // Registers `n` waves with targets on line 0 instead of the scene's (call before the level
  // begins).
  std::vector<Level*> Waves(int n) {
    HandPlacedWaves();
    std::vector<Level*> out;
    for (int id = 1; id <= n; ++id) {
      Level* w = wave_test::MakeWave("Wave" + std::to_string(id));
      WaveMananger::Get()->AddWave(id, w);
      out.push_back(w);
    }
    return out;
  }

  // Puts a stand-in gun in the player's hand, keeping the built gun's animator.
  static StandInGun* GiveStandInGun(Player& player) {
    auto gun = std::make_shared<StandInGun>();
    if (player.GunUsing) gun->GunAnimator = player.GunUsing->GunAnimator;
    player.GunUsing = gun;
    return gun.get();
  }

  test_support::TempFolder folder;
  engine::Runtime rt;
  engine::Platform* platform = nullptr;

 private:
  void Pointer(engine::PointerEvent::Kind kind) {
    engine::Input::QueuePointer(
        {kind, engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f)});
    rt.Step(kFrame);
  }
};

}  // namespace shooting_test
