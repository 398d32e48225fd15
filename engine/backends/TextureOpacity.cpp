#include "engine/backends/TextureOpacity.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::backends {

TextureOpacity::Entry& TextureOpacity::Find(const std::shared_ptr<Texture>& texture) {
  auto it = entries_.find(texture.get());
  // A freed picture's address may come back for a new one: only the same living picture counts.
  if (it != entries_.end() && it->second.source.lock() == texture && it->second.version == texture->version())
    return it->second;
  const std::vector<uint8_t>& px = texture->pixels();
  bool opaque = !px.empty();
  for (size_t i = 3; opaque && i < px.size(); i += 4) opaque = px[i] == 255;
  if (it == entries_.end()) {
    if (entries_.size() >= sweepAt_) ForgetFreed();
    it = entries_.emplace(texture.get(), Entry{}).first;
  }
  it->second = {texture, texture->version(), opaque, {}};
  return it->second;
}

bool TextureOpacity::Opaque(const std::shared_ptr<Texture>& texture) { return texture && Find(texture).opaque; }

bool TextureOpacity::SolidWithin(const std::shared_ptr<Texture>& texture, const Vector2& lo, const Vector2& hi,
                                 float texelsPerPixel) {
  if (!texture) return false;
  Entry& e = Find(texture);
  if (e.opaque) return true;
  const int w = texture->width(), h = texture->height();
  if (w <= 0 || h <= 0 || !(lo.x <= hi.x) || !(lo.y <= hi.y)) return false;
  // Point sampling reads the texel under each pixel centre. Linear reads its neighbours too,
  // and from the smaller levels (two at once), each texel of level L a 2^L square of the picture,
  // two of them read along each axis: the driver's level may round up, so one more is allowed.
  int reach = 1;
  if (texture->filter != TextureFilter::Point) {
    const float scale = std::max(1.0f, texelsPerPixel);
    const int level = std::min(16, static_cast<int>(std::ceil(std::log2(scale))) + 1);
    reach = 2 << level;
  }
  const double x0 = std::floor(static_cast<double>(lo.x) * w) - reach;
  const double x1 = std::ceil(static_cast<double>(hi.x) * w) + reach;
  const double y0 = std::floor(static_cast<double>(lo.y) * h) - reach;
  const double y1 = std::ceil(static_cast<double>(hi.y) * h) + reach;
  // Past the edge a repeating picture reads the other side: then all of it must be solid.
  if (texture->wrap == TextureWrap::Repeat && (x0 < 0 || y0 < 0 || x1 > w || y1 > h)) return false;
  if (e.holes.empty()) {
    const std::vector<uint8_t>& px = texture->pixels();
    const size_t stride = static_cast<size_t>(w) + 1;
    e.holes.assign(stride * (static_cast<size_t>(h) + 1), 0);
    for (int y = 0; y < h; ++y) {
      uint32_t row = 0;
      for (int x = 0; x < w; ++x) {
        row += px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] != 255;
        e.holes[(static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1] =
            e.holes[static_cast<size_t>(y) * stride + static_cast<size_t>(x) + 1] + row;
      }
    }
  }
  // Clamped at the edge, the edge texels are what lies beyond.
  auto clampTo = [](double v, int n) { return static_cast<size_t>(std::clamp(v, 0.0, static_cast<double>(n))); };
  const size_t a = clampTo(x0, w - 1), b = clampTo(x1, w), c = clampTo(y0, h - 1), d = clampTo(y1, h);
  if (b <= a || d <= c) return false;
  const size_t stride = static_cast<size_t>(w) + 1;
  const uint32_t holes =
      e.holes[d * stride + b] - e.holes[c * stride + b] - e.holes[d * stride + a] + e.holes[c * stride + a];
  return holes == 0;
}

void TextureOpacity::ForgetFreed() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
  sweepAt_ = entries_.size() * 2 + 64;
}

}  // namespace engine::backends
