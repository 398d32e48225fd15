#include "content/scenes/LoadingScene.h"

#include "content/kit/UiKit.h"
#include "content/scenes/HomeScreen.h"
#include "content/scenes/SceneUi.h"
#include "content/scenes/ShootingScenes.h"
#include "content/scenes/TemplateWarmup.h"
#include "content/templates/GunSelectTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/ShotTemplates.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/LoadManager.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SetLoadingText.h"

namespace content {

namespace {
// Frames the shortest load shows the loading scene for, and some: the 0.1 s wait and the count
// up to 100 of a player who has entered the game.
constexpr size_t kWarmupFrames = 12;

bool IsShootingScene(const std::string& name) {
  for (const ShootingSceneRow& row : ShootingSceneRows())
    if (row.Name() == name) return true;
  return false;
}

// What the next scene builds in its first frame and can be built ahead: a shooting scene's
// physics world and the templates it takes, or the home screen's first panels.
void Warm(engine::Entity& on) {
  auto* warmup = on.Add<TemplateWarmup>();
  if (!IsShootingScene(GameManager::sceneName)) {
    warmup->paths = HomeScreenStartPanels();
    return;
  }
  // The simulation the level's first collider would make (the runtime keeps it).
  engine::Runtime::Get().Service<engine::physics::PhysicsWorld>();
  warmup->paths = ResourceListPaths();
  // The wave object, the player's shots and the gun choice the shooting screen pushes.
  for (const char* path : {kWaveTemplate, kBulletTemplate, kFireSplashTemplate, kHitCircleTemplate, kHitSplashTemplate,
                           kSelectInFightTemplate})
    warmup->paths.emplace_back(path);
  // The normal targets a level draws its one from.
  if (const GameManager* gm = GameManager::instance.Get(); gm && gm->Config)
    for (int n = 0; n < gm->Config->DeafultTargetCount; ++n)
      warmup->treePaths.push_back(std::string(kTargetFolder) + "/" + gm->Config->DefaultTargetName +
                                  (n == 0 ? std::string() : std::to_string(n)));
  warmup->perFrame = (warmup->paths.size() + kWarmupFrames - 1) / kWarmupFrames;
}
}  // namespace

void RegisterLoadingScene() {
  engine::Scenes::Register(kLoadingSceneName, [] {
    // A quit, a signal or a focus loss on the way between scenes saves, as in every other scene.
    engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
    const kit::Layout& layout = kit::Layout::Of("LoadingScene");
    engine::ui::UiTransform& canvas = scene_ui::MakeCanvas("LoadingCanvas");
    kit::Label(canvas, layout["Title"], 120, Hex(palette::kGold), kit::Key("Zarnok"));
    engine::ui::Text& tip = kit::Label(canvas, layout["TipText"], 48);
    tip.entity().Add<SetLoadingText>();
    engine::ui::Text& progress = kit::Label(canvas, layout["ProgressText"], 64, Hex(palette::kWhite),
                                            kit::Verbatim(LoadManager::FormatProgress(0)));
    auto* loader = canvas.entity().Add<LoadManager>();
    loader->ProgressSliderText = &progress;
    // The next scene's templates are built while the loader runs: their pictures go up then.
    Warm(canvas.entity());
  });
}

}  // namespace content
