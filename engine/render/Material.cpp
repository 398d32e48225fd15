/*
 * Copies a material with its property values; textures are held by shared pointer, so the copy
 * uses the same ones.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Instantiate() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  copy->isInstance_ = true;
  return copy;
}

}  // namespace engine
