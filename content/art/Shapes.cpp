#include "content/art/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

namespace content {

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::shared_ptr<engine::Sprite> RoundedRect(const std::string& name, int size, int radius, const engine::Color& fill) {
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float cx = std::clamp(px, static_cast<float>(radius), static_cast<float>(size - radius));
        const float cy = std::clamp(py, static_cast<float>(radius), static_cast<float>(size - radius));
        engine::Color c = fill;
        c.a *= Coverage(std::hypot(px - cx, py - cy) - radius);
        pic.SetPixel(x, y, c);
      }
  });
  auto sprite = std::make_shared<engine::Sprite>(name, tex);
  const float b = static_cast<float>(radius);
  sprite->SetBorder({b, b, b, b});
  return sprite;
}

std::shared_ptr<engine::Sprite> Registered(const std::string& path,
                                           const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  if (auto known = engine::SpriteRegistry::Get(path)) return known;
  auto sprite = make();
  if (!sprite) return sprite;
  if (sprite->texture()) engine::TextureRegistry::Register(path, sprite->texture());
  engine::SpriteRegistry::Register(path, sprite);
  return sprite;
}

}  // namespace content
