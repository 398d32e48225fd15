/*
 * Registers the stamina templates at once and hands the scene's builder to the engine under its
 * name. The builder's body runs when the scene loads, and its calls keep the order the header asks
 * for.
 */
#include "content/scenes/BootScene.h"

#include "content/scenes/RunServices.h"
#include "content/scenes/SceneUi.h"
#include "content/templates/StaminaTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "foundation/GameManager.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SwitchScene.h"

namespace content {

void RegisterBootScene() {
  RegisterStaminaTemplates();
  engine::Scenes::Register(kBootSceneName, [] {
    engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
    GameManager::Instance();
    PlaceRunServices();
    scene_ui::MakeCanvas("BootCanvas");
    engine::Entity::Create("SwitchScene")->Add<SwitchScene>();
  });
}

}  // namespace content
