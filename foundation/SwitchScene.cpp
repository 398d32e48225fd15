#include "foundation/SwitchScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/GameManager.h"

void SwitchScene::OnFirstFrame() {
  GameManager::sceneName = "demo";
  // The loading scene waits on game time: a paused game would never leave it.
  engine::Time::SetTimeScale(1);
  engine::Scenes::Load(kLoadingScene, engine::LoadMode::Add);
}
