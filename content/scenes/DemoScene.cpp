/*
 * Registers the templates and layout pictures the home scene draws on, then the builder that
 * assembles it. The board comes first because it yields the controller, and the screen, effects
 * and popups are all attached to that same controller and canvas.
 */
#include "content/scenes/DemoScene.h"

#include "content/kit/UiKit.h"
#include "content/scenes/HomeScreen.h"
#include "content/scenes/SceneUi.h"
#include "content/templates/BoardPopupTemplates.h"
#include "content/templates/BoardTemplates.h"
#include "content/templates/HomeEffects.h"
#include "content/templates/RewardPanelTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "foundation/DeepLink.h"
#include "foundation/SaveManagerCom.h"

namespace content {

void RegisterDemoScene() {
  RegisterBoardTemplates();
  RegisterBoardPopupTemplates();
  RegisterHomeScreenTemplates();
  kit::RegisterLayoutPictures("HomeScreen");
  RegisterRewardPanelTemplate();
  RegisterHomeEffects();
  engine::Scenes::Register(kDemoSceneName, [] {
    engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
    // Kept across scenes; the copy each later home scene makes removes itself.
    engine::Entity::Create("DeepLink")->Add<DeepLink>();
    // Every later call takes this canvas, so it is made before the board.
    engine::ui::UiTransform& canvas = scene_ui::MakeCanvas("HomeCanvas");
    ComposeGameController& controller = BuildHomeBoard(canvas);
    BuildHomeScreen(canvas, controller);
    // Placed after the board and home screen, in the order effects, then popups.
    PlaceRewardEffects(canvas, controller);
    PlaceHomeEffects(canvas, controller);
    PlaceBoardPopups(canvas, controller);
  });
}

}  // namespace content
