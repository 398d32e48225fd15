/*
 * Fits root canvases to the screen and keeps DrawList told of what affects their order. Enabling a
 * canvas registers it and fits it once; after that RefreshAll fits it again, reading the current
 * screen size each time. Nested canvases stay in the registry but Refresh passes over them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortOrder_(other.sortOrder_),
      overrideSorting_(other.overrideSorting_),
      eventCamera_(other.eventCamera_) {}

void Canvas::SetSortOrder(int order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  DrawList::MarkDirty();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  DrawList::MarkDirty();
}

// Disabled canvases above don't count, so a nested canvas becomes a root when those above it are
// disabled.
bool Canvas::isRoot() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->entity().Get<Canvas>())
      if (c->enabled()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (const ScreenScaler* s = entity().Get<ScreenScaler>())
    if (s->enabled()) return s->ScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return 1.0f;
}

// Size times scale gives back the screen: at 1920x1080 with a factor of 2 the size is 960x540, the
// scale 2 and the centre pivot sits at (960, 540). Most values are compared first, so an unchanged
// canvas isn't written again.
void Canvas::Refresh() {
  if (!isRoot()) return;
  auto* ui = dynamic_cast<UiTransform*>(&transform());
  if (!ui) return;
  const float s = scaleFactor();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (ui->anchorMin() != Vector2(0, 0) || ui->anchorMax() != Vector2(0, 0)) ui->SetAnchors({0, 0}, {0, 0});
  if (ui->pivot() != Vector2(0.5f, 0.5f)) ui->SetPivot({0.5f, 0.5f});
  ui->SetSizeDelta({w / s, h / s});
  if (ui->localScale() != Vector3(s, s, 1)) ui->SetLocalScale({s, s, 1});
  if (ui->localRotation() != Quaternion(1, 0, 0, 0)) ui->SetLocalRotation(Quaternion(1, 0, 0, 0));
  if (ui->anchoredPosition() != Vector2(w * 0.5f, h * 0.5f) || ui->localPosition().z != 0)
    ui->SetLocalPosition({w * 0.5f, h * 0.5f, 0});
}

void Canvas::RefreshAll() {
  for (Canvas* c : DrawList::Canvases()) c->Refresh();
}

void Canvas::OnEnabled() {
  DrawList::AddCanvas(this);
  Refresh();
}

void Canvas::OnDisabled() { DrawList::RemoveCanvas(this); }

}  // namespace engine::ui
