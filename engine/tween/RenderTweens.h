#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

// Ready-made tweens of render values. Materials are shared objects, not components: their
// tweens take an owner (the renderer, or whatever should end them) and keep the material alive.
namespace engine::tween {

Tween MaterialColor(const Object* owner, std::shared_ptr<Material> material, const std::string& property,
                    const Color& to, float duration);
Tween MaterialFade(const Object* owner, std::shared_ptr<Material> material, const std::string& property, float alpha,
                   float duration);
Tween MaterialFloat(const Object* owner, std::shared_ptr<Material> material, const std::string& property, float to,
                    float duration);
Tween FieldOfView(Camera& camera, float to, float duration);
// The scene's ambient light colour.
Tween AmbientColor(const Object* owner, const Color& to, float duration);

}  // namespace engine::tween
