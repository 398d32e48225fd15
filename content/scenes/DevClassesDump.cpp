/*
 * Installs a dump hook that is given an entity and its JSON object. It compares the type name of
 * each component with a fixed list and writes the matches into that object.
 */
#include "content/scenes/DevClassesDump.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"

namespace content {

void RegisterDevClassesDump() {
  engine::DumpFields::Register("devClasses", [](const engine::Entity& e, nlohmann::json& out) {
    // Built once, on the first dump. Names must equal TypeName() exactly, namespace included,
    // which is why "Bullet" and "SimpleShooting::Bullet" are separate entries; a class renamed in
    // code drops out of the dump until its entry follows.
    static const std::set<std::string> kShown = {"FreeMovePlayer",
                                                 "ChangeGun",
                                                 "ChangeGunManager",
                                                 "Sniper",
                                                 "GunBehaviour",
                                                 "GunsManager",
                                                 "Gun",
                                                 "Bullet",
                                                 "BulletExcape",
                                                 "Hittable",
                                                 "ImpactScript",
                                                 "GunListAction",
                                                 "SimpleShooting::Bullet",
                                                 "DestroySelf",
                                                 "WaitSomeTimeChangeSelfName",
                                                 "DeepLink",
                                                 "DebugText"};
    nlohmann::json classes = nlohmann::json::array();
    // Matches keep the order of the components, and two components of one class give two entries.
    for (const auto& c : e.components())
      if (const std::string name = c->TypeName(); kShown.count(name)) classes.push_back(name);
    // An entity without a match gets no "classes" key.
    if (!classes.empty()) out["classes"] = std::move(classes);
  });
}

}  // namespace content
