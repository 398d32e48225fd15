/*
 * Crops a bar's fill picture to its slider's value at each resize; with no slider found, a resize
 * only marks the mesh dirty.
 */
#include "shooting/play/SliderBlood.h"

void SliderBlood::OnFirstFrame() {
  engine::Transform* parent = transform().parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  Slider = grand ? grand->entity().Get<engine::ui::Slider>() : nullptr;
}

void SliderBlood::OnRectSizeChanged() {
  SetMeshDirty();
  if (const engine::ui::Slider* slider = Slider.Get()) SetUvRect({0, 0, slider->value(), 1});
}
