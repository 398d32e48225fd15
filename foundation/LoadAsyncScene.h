#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

// Static scene loads that bypass the loading scene.
class LoadAsyncScene {
 public:
  static inline std::shared_ptr<engine::SceneLoad> async;
  // Empties the shooting scenes' wave registry; the registry sets it when it exists.
  static inline std::function<void()> ClearWaveRegistry;

  // Logs the name, loads the scene in place of every loaded one, then empties the wave registry.
  static void DirectLoadScene(const std::string& sceneName);
  // Loads the scene in the background with activation held back; when waitTime is not 0, after
  // that many seconds of game time the scene activates if its load is done and the wave registry
  // is emptied.
  static void AsynLoadScene(const std::string& sceneName, float waitTime);
};
