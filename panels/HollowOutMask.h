#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

// A dimming mask with a hole set once by SetTarget; a point hits it unless it lies in the target.
class HollowOutMask : public engine::ui::Graphic {
 public:
  engine::Ref<engine::ui::UiTransform> _target;
  engine::Vector3 _targetMin{0, 0, 0}, _targetMax{0, 0, 0};
  bool _canRefresh = true;
  engine::Ref<engine::Transform> _cacheTrans;

  HollowOutMask() = default;
  HollowOutMask(const HollowOutMask&) = default;

  void OnCreate() override;
  void SetTarget(engine::ui::UiTransform* target);
  bool AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const override;

 protected:
  void FillMesh(engine::ui::UiMesh& mesh) const override;
};
