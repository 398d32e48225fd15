#pragma once

// The first shooting scene with its screen set up: a normal level of hand-placed waves whose
// level record the test chooses, and helpers that read what the screen shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiTransform.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/LevelData.h"
#include "shooting/play/EncourageLanguage.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace shooting_test {

class ScreenWorld : public World {
 public:
  // Loads the level: `waves` waves on line 0, the level record numbered `level`, then `setUp`
  // (save and manager changes) before the screen opens.
  Player* Start(int level, int waves, const std::function<void()>& setUp = {}) {
    Player* p = Load([&] {
      placed = Waves(waves);
      GameManager* manager = GameManager::Instance();
      Class::ListLevelData record;
      record.Level = level;
      record.sceneIndex = 1;
      record.waveDatas.resize(static_cast<size_t>(waves));
      manager->WaveLevelData = record;
      if (setUp) setUp();
    });
    screen = p ? p->ShootUI.Get() : nullptr;
    Frames(3);
    return p;
  }

  // The praise and streak panels alive under the screen.
  std::vector<EncourageLanguage*> Encouragements() const {
    std::vector<EncourageLanguage*> out;
    for (engine::Transform* child : screen->transform().children())
      if (auto* panel = child->entity().Get<EncourageLanguage>(); panel && !child->entity().isDestroyed())
        out.push_back(panel);
    return out;
  }

  // A finger pressed and lifted on the centre of a UI entity, a frame each.
  void Tap(engine::Entity& e) {
    const auto c = e.transformAs<engine::ui::UiTransform>().WorldCorners();
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
    rt.Step(kFrame);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
    rt.Step(kFrame);
  }

  // The target alive with `hp` hit points whatever the saved level gives.
  static void Arm(BossTarget& target, float hp, bool boss = false) {
    target.Init(boss, 2);
    target.isBoss = boss;
    target.maxBlood = target.Blood = hp;
  }

  static bool Shown(const engine::Entity* e) { return e && e->activeInHierarchy(); }

  ShootingUI* screen = nullptr;
  std::vector<Level*> placed;
};

}  // namespace shooting_test
