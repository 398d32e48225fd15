/*
 * Cuts every breakable under the wave first and only then activates the wave's children; without a
 * wave it does nothing.
 */
#include "shooting/levels/Level_AD.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/ShatterTool.h"
#include "engine/core/Wiring.h"

void Level_AD::OnCreate() {
  engine::Entity* wave = Wave.Get();
  if (!wave) return;
  for (ShatterTool* tool : wave->GetAllInChildren<ShatterTool>(true)) {
    const engine::MeshRenderer* r = tool->entity().Get<engine::MeshRenderer>();
    // A tool without a renderer is cut around its own position.
    tool->Shatter(r ? r->bounds().center : tool->transform().position());
  }
  for (engine::Transform* child : wave->transform().children()) child->entity().SetActive(true);
}

void Level_AD::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("Wave", Wave);
}
