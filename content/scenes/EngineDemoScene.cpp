#include "content/scenes/EngineDemoScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace content {
namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate(engine::Vector3(0, 90.0f * engine::Time::delta(), 0)); }
};

class SecondCounter : public engine::Component {
 public:
  void Update() override {
    elapsed_ += engine::Time::delta();
    if (elapsed_ >= 1.0f) {
      elapsed_ -= 1.0f;
      ++seconds_;
      engine::Log::Info("engine demo: " + std::to_string(seconds_) + " s");
    }
  }

 private:
  float elapsed_ = 0;
  int seconds_ = 0;
};

}  // namespace

void RegisterEngineDemoScene() {
  engine::Scenes::Register("EngineDemo", [] {
    engine::Entity* cube = engine::Entity::Create("Cube");
    cube->Add<Spinner>();
    engine::Entity::Create("Counter")->Add<SecondCounter>();
  });
}

}  // namespace content
