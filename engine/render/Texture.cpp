/*
 * Keeps a picture as four bytes per pixel and converts to and from float colours on the way in and
 * out. A picture made with a painter starts with no pixel bytes; the first GetPixel, SetPixel,
 * Fill or pixels() goes through Paint() to PaintNow, which copies the finished pixels in. Resize
 * and SetPixels drop the pending paint instead, because they replace the whole buffer. Changes to
 * the pixels raise version_.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TexturePaint.h"

namespace engine {
namespace {
// Rounds halves up, as std::lround does for 0..255, without the library call (art is drawn a
// pixel at a time). x - whole is exact in float for that range.
uint8_t ToByte(float v) {
  const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  // Written as a negation so that NaN, which passes through the clamp, gives 0 instead of reaching
  // the cast to int, where it is undefined.
  if (!(x >= 0.0f)) return 0;
  const int whole = static_cast<int>(x);
  // For example 0.5 becomes 127.5: whole is 127, the rest is 0.5, so the byte is 128.
  return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
float ToFloat(uint8_t b) { return static_cast<float>(b) / 255.0f; }
}  // namespace

Texture::Texture(std::string_view name, int width, int height, const Color& fill) : name_(name) {
  Resize(width, height, fill);
}

Texture::Texture(std::string_view name, int width, int height, std::function<void(Texture&)> paint)
    : name_(name), width_(std::max(0, width)), height_(std::max(0, height)) {
  // TexturePaint reads the name, size, filter and wrap out of *this, so it is made in the body,
  // once the members are set.
  if (paint) paint_ = std::make_shared<TexturePaint>(*this, std::move(paint));
}

void Texture::PaintNow() const {
  // The local keeps the paint alive while `painted` refers into it.
  const std::shared_ptr<TexturePaint> paint = std::move(paint_);
  paint_ = nullptr;
  const Texture& painted = paint->Finish();
  // A pending paint is part of the picture's value, not of its constness. What the painter
  // changed besides the pixels wins over what was set before, as when it drew here.
  auto& self = const_cast<Texture&>(*this);
  if (painted.name_ != paint->startName()) self.name_ = painted.name_;
  if (painted.filter != paint->startFilter()) self.filter = painted.filter;
  if (painted.wrap != paint->startWrap()) self.wrap = painted.wrap;
  self.width_ = painted.width_;
  self.height_ = painted.height_;
  // Copied, not moved: copies of this picture share the paint.
  pixels_ = painted.pixels();
  // The painted picture's count is at least 1, so version_ moves even if the painter drew nothing.
  self.version_ += painted.version_;
}

void Texture::Resize(int width, int height, const Color& fill) {
  // Must come before Fill, whose Paint() would otherwise run the old painter and put its size and
  // pixels back.
  paint_ = nullptr;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  Fill(fill);
}

Color Texture::GetPixel(int x, int y) const {
  // Comes before the range test because a painter may have resized the picture, and PaintNow then
  // changes width_ and height_.
  Paint();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color(ToFloat(pixels_[i]), ToFloat(pixels_[i + 1]), ToFloat(pixels_[i + 2]), ToFloat(pixels_[i + 3]));
}

void Texture::SetPixel(int x, int y, const Color& c) {
  Paint();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
  ++version_;
}

void Texture::BlendPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Color d = GetPixel(x, y);
  // Colours are not premultiplied, so mix weights each by its alpha and divides by the total.
  // Alpha 0.5 over alpha 0.5 gives a = 0.75, with the new colour counting for 0.5 / 0.75, two
  // thirds.
  const float a = c.a + d.a * (1 - c.a);
  // Both colours are fully clear: mix would divide by zero.
  if (a <= 0) {
    SetPixel(x, y, Color::Clear());
    return;
  }
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
  SetPixel(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a));
}

void Texture::Fill(const Color& c) {
  Paint();
  const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i + 4 <= pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
  ++version_;
}

Color Texture::Sample(const Vector2& uv) const {
  // With no pixels, the clamps below would have an upper bound of -1.
  if (width_ == 0 || height_ == 0) return Color::Clear();
  Vector2 t = uv;
  // Keeps the fraction only, also for negative values: -0.25 becomes 0.75.
  if (wrap == TextureWrap::Repeat) t -= Vector2(std::floor(t.x), std::floor(t.y));
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives 1.5, an even mix
  // of pixels 1 and 2.
  const float fx = std::clamp(t.x, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
  const float fy = std::clamp(t.y, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
  const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, width_ - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, height_ - 1);
  // In the last column or row the neighbour is the pixel itself, so the edge colour holds.
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
  const float ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
  const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x1, y0), tx);
  const Color top = Color::Lerp(GetPixel(x0, y1), GetPixel(x1, y1), tx);
  return Color::Lerp(bottom, top, ty);
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  // A refused buffer leaves the pixels, the version and a pending paint as they were.
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) return false;
  paint_ = nullptr;  // replaced whole: nothing left to paint
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace engine
