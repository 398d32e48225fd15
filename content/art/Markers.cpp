#include "content/art/Markers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace content {

std::shared_ptr<engine::Sprite> Disc(const std::string& name, int size, float rimWidth, const engine::Color& fill,
                                     const engine::Color& rim) {
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) - (half - 1);
        engine::Color c = d > -rimWidth ? rim : fill;
        c.a *= Coverage(d);
        pic.SetPixel(x, y, c);
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

std::shared_ptr<engine::Sprite> DownTriangle(const std::string& name, int width, int height,
                                             const engine::Color& fill) {
  auto tex = std::make_shared<engine::Texture>(name, width, height, [=](engine::Texture& pic) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Texture rows run bottom-up: the point is at row 0, the flat side at the top row.
    const float slope = std::hypot(w * 0.5f, h);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Distance outside the two slanted sides and the top edge.
        const float side = (std::fabs(px - w * 0.5f) * h - py * w * 0.5f) / slope;
        const float top = py - h;
        engine::Color c = fill;
        c.a *= Coverage(std::max(side, top));
        pic.SetPixel(x, y, c);
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

}  // namespace content

namespace content {

std::shared_ptr<engine::Sprite> PlayMark(const std::string& name, int size, float back, float tip) {
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f - half, py = y + 0.5f - half;
        const float d = std::max(-px - back, px * 0.866f + std::fabs(py) * 0.5f - tip);
        pic.SetPixel(x, y, engine::Color(1, 1, 1, Coverage(d)));
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

}  // namespace content
