#pragma once

#include "engine/ui/TextureImage.h"

namespace engine::ui {

// A particle effect drawn on a canvas: every live particle of the ParticleSystem on the same
// entity (simulated in local space, in the rectangle's units) as a square of its size showing the
// texture, in the particle's colour times the graphic's. Rebuilt every frame.
class ParticleImage : public TextureImage {
 public:
  ParticleImage() = default;
  ParticleImage(const ParticleImage&) = default;

  void Update() override { SetMeshDirty(); }

 protected:
  void FillMesh(UiMesh& mesh) const override;
};

}  // namespace engine::ui
