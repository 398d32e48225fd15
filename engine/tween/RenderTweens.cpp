/*
 * Builds tweens of render values by giving To or Fade a getter, a setter, an end value and a
 * duration. The lambdas read and write the live value, so each tween works on the material, camera
 * or global setting itself and not on a copy.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// The property name is captured by value because the caller's string may be gone when the lambdas
// run. The material is used without a test, so it must not be null.
Tween MaterialColor(const Object* owner, std::shared_ptr<Material> material, const std::string& property,
                    const Color& to, float duration) {
  return To(
      owner, [material, property] { return material->GetColor(property); },
      [material, property](const Color& c) { material->SetColor(property, c); }, to, duration);
}

Tween MaterialFade(const Object* owner, std::shared_ptr<Material> material, const std::string& property, float alpha,
                   float duration) {
  // Only an alpha is given as the target, but the getter and setter pass the whole colour.
  return Fade(
      owner, [material, property] { return material->GetColor(property); },
      [material, property](const Color& c) { material->SetColor(property, c); }, alpha, duration);
}

Tween MaterialFloat(const Object* owner, std::shared_ptr<Material> material, const std::string& property, float to,
                    float duration) {
  return To(
      owner, [material, property] { return material->GetFloat(property); },
      [material, property](const float& f) { material->SetFloat(property, f); }, to, duration);
}

Tween FieldOfView(Camera& camera, float to, float duration) {
  // A plain pointer keeps nothing alive, so the camera itself is passed as the owner.
  Camera* p = &camera;
  return To(
      p, [p] { return p->fieldOfView; }, [p](const float& f) { p->fieldOfView = f; }, to, duration);
}

Tween AmbientColor(const Object* owner, const Color& to, float duration) {
  // The lambdas capture nothing: the colour is reached through static functions, and the owner is
  // only handed on.
  return To(
      owner, [] { return RenderSettings::ambientColor(); }, [](const Color& c) { RenderSettings::SetAmbientColor(c); },
      to, duration);
}

}  // namespace engine::tween
