#include "content/scenes/RunServices.h"

#include "content/templates/StaminaTemplates.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/ADMgr.h"
#include "foundation/Net_CGame.h"
#include "foundation/NotifiManager.h"

namespace content {

void PlaceRunServices() {
  // The wrapper has no guard against a second copy, and a second banner would only remove itself.
  if (!ADMgr::instance)
    if (engine::Entity* ads = engine::Templates::Get(kAdWrapperTemplate)) engine::Clone(*ads);
  if (!NotifiManager::instance)
    if (engine::Entity* banner = engine::Templates::Get(kNoticeBannerTemplate)) engine::Clone(*banner);
  // The event client reports the game's start from the first scene on.
  Net_CGame::Instance();
}

}  // namespace content
