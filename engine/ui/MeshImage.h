#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/FlatProjection.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A 3D model shown on a canvas: the meshes of the model's renderers (FlatPiecesUnder, so the
// model's own colours, a blackened one included), turned `yaw` degrees about the vertical and
// tipped `pitch` towards the viewer, lit flat and fitted into the rectangle whatever the turn.
// With a turn speed it turns on its own, at unscaled time (panels open over a paused world).
class MeshImage : public Graphic {
 public:
  MeshImage() = default;
  MeshImage(const MeshImage& other);

  Entity* model() const { return model_.Get(); }
  void SetModel(Entity* model);
  float yaw() const { return yaw_; }
  void SetYaw(float degrees);
  void SetPitch(float degrees);
  // Degrees a second (0: still).
  float turnSpeed = 0;
  // The model's colours read again (after a change of its materials).
  void Refresh() { SetMeshDirty(); }

  void Update() override;

 protected:
  void FillMesh(UiMesh& mesh) const override;

 private:
  Ref<Entity> model_;
  float yaw_ = 0, pitch_ = 0;
};

}  // namespace engine::ui
