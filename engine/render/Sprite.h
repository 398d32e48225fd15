#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of pixels in x, y, width, height (bottom-left origin, like the texture).
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A picture for the UI: a texture, the rectangle of it to show, a pivot (0..1 in the rectangle)
// and nine-slice borders (left, bottom, right, top, in pixels). Its name is its asset path.
class Sprite {
 public:
  Sprite() = default;
  // The whole texture, pivot at the centre.
  Sprite(std::string_view name, std::shared_ptr<Texture> texture);
  Sprite(std::string_view name, std::shared_ptr<Texture> texture, const PixelRect& rect,
         const Vector2& pivot = Vector2(0.5f, 0.5f));

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
  // Left, bottom, right, top borders in pixels for nine-slice drawing.
  const Vector4& border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = border; }
  float pixelsPerUnit = 100.0f;

  // The rectangle in texture coordinates: (u min, v min, u max, v max).
  Vector4 uvRect() const;
  // Width and height in pixels (the widget's native size).
  Vector2 size() const { return Vector2(rect_.width, rect_.height); }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_{0, 0, 0, 0};
};

}  // namespace engine
