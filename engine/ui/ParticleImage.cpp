/*
 * Appends one textured, tinted square per particle, centred on the particle's position and sized
 * by its startSize; without a ParticleSystem on the entity it adds nothing to the mesh.
 */
#include "engine/ui/ParticleImage.h"

#include "engine/core/Entity.h"
#include "engine/render/ParticleSystem.h"

namespace engine::ui {

void ParticleImage::FillMesh(UiMesh& mesh) const {
  const ParticleSystem* system = entity().Get<ParticleSystem>();
  if (!system) return;
  const Color tint = color();
  for (const Particle& p : system->particles()) {
    const float half = p.startSize * 0.5f;
    const Color c = system->ColorOf(p);
    mesh.AddRect({p.position.x - half, p.position.y - half, 2 * half, 2 * half},
                 Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a), uvRect());
  }
}

}  // namespace engine::ui
