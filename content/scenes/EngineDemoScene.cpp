#include "content/scenes/EngineDemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace content {
namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate(engine::Vector3(0, 90.0f * engine::Time::delta(), 0)); }
};

// Logs once a second of game time from a routine, and the wall clock every five seconds.
class SecondCounter : public engine::Component {
 public:
  void OnFirstFrame() override {
    StartRoutine("Count", [this]() -> engine::Routine {
      for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        engine::Log::Info("engine demo: " + std::to_string(++seconds_) + " s");
      }
    });
    Repeat(5.0f, 5.0f, [] { engine::Log::Info("engine demo: clock " + engine::Clock::NowIso()); });
  }

 private:
  int seconds_ = 0;
};

// Breathes the cube's scale in and out, a routine waiting on frames.
class Pulse : public engine::Component {
 public:
  void OnFirstFrame() override {
    StartRoutine("Pulse", [this]() -> engine::Routine {
      for (float t = 0;; t += engine::Time::delta()) {
        const float s = 1.0f + 0.1f * std::sin(t * 3.0f);
        transform().SetLocalScale(engine::Vector3(s, s, s));
        co_await engine::Wait::NextFrame();
      }
    });
  }
};

}  // namespace

void RegisterEngineDemoScene() {
  engine::Scenes::Register("EngineDemo", [] {
    engine::Entity* cube = engine::Entity::Create("Cube");
    cube->Add<Spinner>();
    cube->Add<Pulse>();
    engine::Entity::Create("Counter")->Add<SecondCounter>();
  });
}

}  // namespace content
