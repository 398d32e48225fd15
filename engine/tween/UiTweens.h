#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class UiTransform;
class Graphic;
class Outline;
class Slider;
class Image;
class UiGroup;
}  // namespace engine::ui

// Ready-made tweens of UI values, each owned by the component it animates.
namespace engine::tween {

using ui::Graphic;
using ui::Image;
using ui::Outline;
using ui::Slider;
using ui::UiGroup;
using ui::UiTransform;

Tween AnchorPos(UiTransform& t, const Vector2& to, float duration);
// One axis of the anchored position (X or Y).
Tween AnchorPosX(UiTransform& t, float to, float duration);
Tween AnchorPosY(UiTransform& t, float to, float duration);
// Colour and alpha of an image, a text or any other graphic.
Tween GraphicColor(Graphic& g, const Color& to, float duration);
Tween GraphicFade(Graphic& g, float alpha, float duration);
Tween OutlineColor(Outline& o, const Color& to, float duration);
Tween OutlineFade(Outline& o, float alpha, float duration);
// Through the slider's own setter: clamped, and value-changed is sent.
Tween SliderValue(Slider& s, float to, float duration);
Tween FillAmount(Image& image, float to, float duration);
Tween GroupFade(UiGroup& group, float alpha, float duration);

}  // namespace engine::tween
