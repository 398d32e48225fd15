#include "engine/core/Wiring.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace engine {

size_t Wiring::Check(const std::string& where, const std::vector<Entity*>& roots) {
  size_t missing = 0;
  for (Entity* root : roots) {
    if (!root) continue;
    for (Component* c : root->GetAllInChildren<Component>(true)) {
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

bool Wiring::Enabled() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace engine
