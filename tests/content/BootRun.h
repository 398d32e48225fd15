#pragma once

// Runs the game from its first scene, headless, recording what each frame shows just before the
// frame's end (when scene loads take effect).
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/LoadManager.h"
#include "tests/foundation/StartupHarness.h"

namespace content_test {

struct FrameSeen {
  std::string active;
  bool loadingLoaded = false;
  std::optional<std::string> progressText;
  std::optional<float> loadProgress;  // the loader's background load, once it runs
};

class BootRun {
 public:
  explicit BootRun(startup_test::World& world) : w(world) {
    content::RegisterGameScenes();
    w.rt.AddSystem(engine::FramePhase::Render, 0, [this] { Record(); });
    engine::Scenes::Load(content::FirstSceneName());
  }

  // Steps until "demo" is the active scene (at most `limit` frames); `between` runs after each.
  template <class F>
  bool RunToHome(int limit, F between) {
    for (int i = 0; i < limit; ++i) {
      w.rt.Step(1 / 60.0f);
      between();
      if (engine::Scenes::ActiveName() == "demo") return true;
    }
    return false;
  }
  bool RunToHome(int limit = 600) {
    return RunToHome(limit, [] {});
  }

  std::vector<FrameSeen> frames;

 private:
  void Record() {
    FrameSeen f;
    f.active = engine::Scenes::ActiveName();
    f.loadingLoaded = engine::Scenes::IsLoaded("LoadingScene");
    if (engine::Entity* e = engine::FindByName("ProgressText")) f.progressText = e->Get<engine::ui::Text>()->text();
    if (LoadManager* loader = engine::FindFirst<LoadManager>(); loader && loader->_async)
      f.loadProgress = loader->_async->progress();
    frames.push_back(f);
  }
  startup_test::World& w;
};

}  // namespace content_test
