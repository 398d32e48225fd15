#include "content/scenes/RunServices.h"

#include <nlohmann/json.hpp>

#include "content/templates/StaminaTemplates.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/ADMgr.h"
#include "foundation/Net_CGame.h"
#include "foundation/Net_Rank.h"
#include "foundation/NotifiManager.h"

namespace content {
namespace {

// The server clients' state, for a runner's dump (addresses are left out: they are settings).
void DumpServers(const engine::Entity& e, nlohmann::json& entry) {
  if (const auto* events = e.Get<Net_CGame>()) {
    entry["events"] = {
        {"online", !events->_url.empty()}, {"identified", events->_isGeId}, {"queued", events->queued().size()}};
  }
  if (const auto* ranks = e.Get<Net_Rank>()) {
    nlohmann::json boards = nlohmann::json::object();
    for (auto [name, board] : {std::pair{"Score", &ranks->ScoreRank}, std::pair{"Distance", &ranks->DistanceRank},
                               std::pair{"Arena", &ranks->ArenaRank}})
      if (*board) boards[name] = (*board)->rank_data.size();
    entry["ranks"] = {{"online", !ranks->_url.empty()}, {"boards", boards}};
  }
}

}  // namespace

void PlaceRunServices() {
  engine::DumpFields::Register("servers", DumpServers);
  // The wrapper has no guard against a second copy, and a second banner would only remove itself.
  if (!ADMgr::instance)
    if (engine::Entity* ads = engine::Templates::Get(kAdWrapperTemplate)) engine::Clone(*ads);
  if (!NotifiManager::instance)
    if (engine::Entity* banner = engine::Templates::Get(kNoticeBannerTemplate)) engine::Clone(*banner);
  // The event client reports the game's start from the first scene on.
  Net_CGame::Instance();
}

}  // namespace content
