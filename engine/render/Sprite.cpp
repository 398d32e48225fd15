/*
 * Ties a name to a pixel rectangle of a texture and converts that rectangle to texture
 * coordinates. Without a given rectangle the sprite covers the whole texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string_view name, std::shared_ptr<Texture> texture) : name_(name), texture_(std::move(texture)) {
  if (texture_) rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

Sprite::Sprite(std::string_view name, std::shared_ptr<Texture> texture, const PixelRect& rect, const Vector2& pivot)
    : name_(name), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

// Holds the minimum corner, then the maximum, not a size: 32 x 64 pixels at (32, 0) in a 64 x 64
// texture give (0.5, 0, 1, 1). A missing or zero-sized texture gives the full range.
Vector4 Sprite::uvRect() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return Vector4(0, 0, 1, 1);
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return Vector4(rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h);
}

}  // namespace engine
