/*
 * Turns decoded image files or raw RGBA bytes into a pixel grid and measures colours inside boxes
 * of it. Box maps reference-screen rectangles to pixel boxes, which the counting and comparing
 * methods then walk through At. Alpha is stored but left out of every measurement.
 */
#include "tests/backends/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace backends_test {

Picture Picture::Load(const std::string& file) {
  Picture p;
  int n = 0;
  // The final 4 makes stb_image expand any file to RGBA, so the byte count below holds whatever
  // channel count n reports.
  unsigned char* data = stbi_load(file.c_str(), &p.width_, &p.height_, &n, 4);
  if (!data) {
    p.width_ = p.height_ = 0;
    return p;
  }
  p.rgba_.assign(data, data + static_cast<size_t>(p.width_) * static_cast<size_t>(p.height_) * 4);
  stbi_image_free(data);
  return p;
}

Picture Picture::FromRgba(std::vector<uint8_t> rgba, int width, int height) {
  Picture p;
  // A buffer that doesn't match the size yields an empty picture, not one At could read past.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return p;
  p.width_ = width;
  p.height_ = height;
  p.rgba_ = std::move(rgba);
  return p;
}

Rgb Picture::At(int x, int y) const {
  // There is no bounds check: x and y must lie inside the picture, so hand-made boxes must too.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
}

PixelBox Picture::Box(const nlohmann::json& rect, float inset) const {
  const float sx = static_cast<float>(width_) / 1080.0f, sy = static_cast<float>(height_) / 1920.0f;
  const float x = rect.at("x").get<float>() + inset, y = rect.at("y").get<float>() + inset;
  const float w = rect.at("w").get<float>() - 2 * inset, h = rect.at("h").get<float>() - 2 * inset;
  // Rounding goes inwards, keeping only pixels wholly inside: at width 540, x 101 and w 50 span
  // 50.5 to 75.5, giving x0 51 and x1 75.
  PixelBox b{static_cast<int>(std::ceil(x * sx)), static_cast<int>(std::ceil(y * sy)),
             static_cast<int>(std::floor((x + w) * sx)), static_cast<int>(std::floor((y + h) * sy))};
  b.x0 = std::clamp(b.x0, 0, width_);
  // Bounded below by the already clamped x0, so a rectangle off the picture or eaten up by the
  // inset gets area 0, never a negative one.
  b.x1 = std::clamp(b.x1, b.x0, width_);
  b.y0 = std::clamp(b.y0, 0, height_);
  b.y1 = std::clamp(b.y1, b.y0, height_);
  return b;
}

int Picture::Count(const PixelBox& box, Rgb c, int tolerance) const {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb p = At(x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
    }
  return n;
}

int Picture::CountIf(const PixelBox& box, const std::function<bool(Rgb)>& test) const {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) n += test(At(x, y)) ? 1 : 0;
  return n;
}

double Picture::Share(const PixelBox& box, Rgb c, int tolerance) const {
  return box.area() > 0 ? static_cast<double>(Count(box, c, tolerance)) / box.area() : 0.0;
}

double Picture::Difference(const Picture& other, const PixelBox& box) const {
  // No real mean is negative, so -1 can't be mistaken for identical pictures, which give 0.
  if (other.width_ != width_ || other.height_ != height_ || box.area() == 0) return -1;
  double sum = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb a = At(x, y), b = other.At(x, y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  return sum / (3.0 * box.area());
}

}  // namespace backends_test
