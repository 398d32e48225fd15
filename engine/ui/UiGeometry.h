#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

// Screen points have their origin at the bottom left, in pixels. `camera` is the event camera;
// null means a screen overlay, where world units are screen pixels. Each returns false when the
// rectangle is seen edge-on (or scaled to nothing).

// The point of the rectangle's plane under the screen point, in world space.
bool ScreenPointToWorldPoint(const UiTransform& rect, const Vector2& screenPoint, const void* camera, Vector3& out);
// The same in the rectangle's local space (the pivot at the origin).
bool ScreenPointToLocalPoint(const UiTransform& rect, const Vector2& screenPoint, const void* camera, Vector2& out);
bool RectContainsScreenPoint(const UiTransform& rect, const Vector2& screenPoint, const void* camera = nullptr);
// The bounding box of `target`'s corners in `space`'s local coordinates (a hole cut in an overlay).
Rect RelativeBounds(const UiTransform& space, const UiTransform& target);
// World point to screen point (overlay: drops z).
Vector2 WorldToScreenPoint(const void* camera, const Vector3& world);

// Screen points to the 1080x1920 reference screen with a top-left origin, and back.
Vector2 ScreenToReference(const Vector2& screenPoint);
Vector2 ReferenceToScreen(const Vector2& referencePoint);

}  // namespace engine::ui
