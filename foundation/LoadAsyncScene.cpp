/*
 * Loads scenes without going through the loading scene, either at once or in the background. A
 * background load sits in the shared `async` handle with activation held back, and a timer on an
 * entity of its own may release it.
 */
#include "foundation/LoadAsyncScene.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Owns the delayed activation: kept across scenes so the load it waits for can replace them.
class AsyncActivation : public engine::Component {};

void ClearWaves() {
  if (LoadAsyncScene::ClearWaveRegistry) LoadAsyncScene::ClearWaveRegistry();
}

}  // namespace

void LoadAsyncScene::DirectLoadScene(const std::string& sceneName) {
  engine::GameLog::Error(sceneName);
  engine::Scenes::Load(sceneName, engine::LoadMode::Replace);
  ClearWaves();
}

void LoadAsyncScene::AsynLoadScene(const std::string& sceneName, float waitTime) {
  async = engine::Scenes::LoadInBackground(sceneName, engine::LoadMode::Replace);
  if (!async) return;
  async->activationAllowed = false;
  // With no wait there is no timer: the load stays held until a caller allows activation through
  // `async`.
  if (waitTime == 0) return;
  engine::Entity* holder = engine::Entity::Create("LoadAsyncScene");
  engine::KeepAcrossScenes(holder);
  auto* owner = holder->Add<AsyncActivation>();
  // A weak pointer, so the timer does not keep alive a load that `async` has since dropped.
  std::weak_ptr<engine::SceneLoad> load = async;
  owner->After(waitTime, [load, holder]() {
    // Checked once, when the timer fires: a load still below 0.9 stays held, and the holder is
    // destroyed either way.
    if (auto pending = load.lock(); pending && pending->progress() >= 0.9f) {
      pending->activationAllowed = true;
      ClearWaves();
    }
    engine::Destroy(holder);
  });
}
