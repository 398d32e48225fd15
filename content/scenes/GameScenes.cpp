/*
 * Gathers the registrations of the separate scene files behind one call. It builds no scene
 * itself: the calls store builders that run on load, and the last adds the dump's class list. The
 * boot scene's name is the starting point.
 */
#include "content/scenes/GameScenes.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/BreakShowcaseScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/DevClassesDump.h"
#include "content/scenes/GunSelectShowcase.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/ShootingScenes.h"
#include "content/scenes/SniperScene.h"

namespace content {

void RegisterGameScenes() {
  RegisterBootScene();
  RegisterLoadingScene();
  RegisterDemoScene();
  RegisterShootingScenes();
  RegisterBreakShowcaseScene();
  RegisterGunSelectShowcase();
  sniper_scene::Register();
  RegisterDevClassesDump();
}

std::string FirstSceneName() { return kBootSceneName; }

}  // namespace content
