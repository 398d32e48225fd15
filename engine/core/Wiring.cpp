/*
 * Reports unset component references and finds the entities that binding fills them from. Check
 * gives every component a fresh Wiring, lets it list its fields, and logs those that came back
 * missing.
 */
#include "engine/core/Wiring.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

size_t Wiring::Check(const std::string& where, const std::vector<Entity*>& roots) {
  size_t missing = 0;
  for (Entity* root : roots) {
    if (!root) continue;
    for (Component* c : root->GetAllInChildren<Component>(true)) {
      // Made without a root, so listing fields here cannot bind any.
      Wiring wiring;
      c->ListWiring(wiring);
      for (const std::string& field : wiring.missing()) {
        Log::Error(where + ": " + c->entity().Path() + " (" + c->TypeName() + ") has no " + field);
        ++missing;
      }
    }
  }
  return missing;
}

// Goes down one path part at a time, keeping every match: with two children "A", the row "A/B"
// returns the "B" entities under both. An empty row returns the root itself. Callers test root_
// first, since the walk dereferences it.
std::vector<Entity*> Wiring::At(std::string_view row) const {
  std::vector<Entity*> level = {root_};
  while (!row.empty() && !level.empty()) {
    const size_t slash = row.find('/');
    const std::string_view part = row.substr(0, slash);
    row = slash == std::string_view::npos ? std::string_view() : row.substr(slash + 1);
    if (part.empty()) continue;
    std::vector<Entity*> next;
    for (Entity* e : level)
      for (Transform* child : e->transform().children())
        if (child->entity().name() == part) next.push_back(&child->entity());
    level = std::move(next);
  }
  return level;
}

bool Wiring::Enabled() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace engine
