/*
 * Builds tweens for UI components by handing a getter and a setter to the general To and Fade,
 * with the component itself as owner. The lambdas keep a raw pointer to it, which holds because a
 * tween dies with its owner. Each update writes through the component's own setter, so whatever
 * that setter does happens every time.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTransform.h"

namespace engine::tween {

Tween AnchorPos(UiTransform& t, const Vector2& to, float duration) {
  UiTransform* p = &t;
  return To(
      p, [p] { return p->anchoredPosition(); }, [p](const Vector2& v) { p->SetAnchoredPosition(v); }, to, duration);
}

// The setter reads y afresh at each update instead of capturing it, so an AnchorPosY tween can run
// on the same transform at the same time.
Tween AnchorPosX(UiTransform& t, float to, float duration) {
  UiTransform* p = &t;
  return To(
      p, [p] { return p->anchoredPosition().x; },
      [p](const float& x) { p->SetAnchoredPosition(Vector2(x, p->anchoredPosition().y)); }, to, duration);
}

Tween AnchorPosY(UiTransform& t, float to, float duration) {
  UiTransform* p = &t;
  return To(
      p, [p] { return p->anchoredPosition().y; },
      [p](const float& y) { p->SetAnchoredPosition(Vector2(p->anchoredPosition().x, y)); }, to, duration);
}

Tween GraphicColor(Graphic& g, const Color& to, float duration) {
  Graphic* p = &g;
  return To(
      p, [p] { return p->color(); }, [p](const Color& c) { p->SetColor(c); }, to, duration);
}

Tween GraphicFade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return Fade(
      p, [p] { return p->color(); }, [p](const Color& c) { p->SetColor(c); }, alpha, duration);
}

Tween OutlineColor(Outline& o, const Color& to, float duration) {
  Outline* p = &o;
  return To(
      p, [p] { return p->effectColor(); }, [p](const Color& c) { p->SetEffectColor(c); }, to, duration);
}

Tween OutlineFade(Outline& o, float alpha, float duration) {
  Outline* p = &o;
  return Fade(
      p, [p] { return p->effectColor(); }, [p](const Color& c) { p->SetEffectColor(c); }, alpha, duration);
}

// An overshooting ease can pass numbers beyond `to`; the slider's own clamp decides what is kept.
Tween SliderValue(Slider& s, float to, float duration) {
  Slider* p = &s;
  return To(
      p, [p] { return p->value(); }, [p](const float& v) { p->SetValue(v); }, to, duration);
}

Tween FillAmount(Image& image, float to, float duration) {
  Image* p = &image;
  return To(
      p, [p] { return p->fillAmount(); }, [p](const float& v) { p->SetFillAmount(v); }, to, duration);
}

// A group's alpha is a plain float, so this takes To; Fade works on a whole Color.
Tween GroupFade(UiGroup& group, float alpha, float duration) {
  UiGroup* p = &group;
  return To(
      p, [p] { return p->alpha(); }, [p](const float& a) { p->SetAlpha(a); }, alpha, duration);
}

}  // namespace engine::tween
