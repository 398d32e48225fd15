#include "content/ContentRegistry.h"

#include "content/art/Catalogue.h"
#include "content/audio/GeneratedSounds.h"
#include "content/guns/GunAssets.h"
#include "content/scenes/EngineDemoScene.h"
#include "content/scenes/GameScenes.h"
#include "content/templates/ShootingTemplates.h"

namespace content {

void RegisterAll() {
  // Assets first: the game manager collects the gun assets when the first scene creates it.
  RegisterGeneratedSounds();
  RegisterStartPictures();
  RegisterGunAssets();
  RegisterShootingTemplates();
  RegisterGameScenes();
  RegisterEngineDemoScene();
}

}  // namespace content
