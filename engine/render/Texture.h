#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TexturePaint;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// A picture in memory: RGBA8 pixels, row 0 at the bottom (uv (0, 0) is the bottom-left pixel).
// Generated art draws into these at load time; the desktop renderer uploads them.
class Texture {
 public:
  Texture() = default;
  Texture(std::string_view name, int width, int height, const Color& fill = Color::Clear());
  // A clear picture of the size given that `paint` draws into on first use of its pixels (any
  // read or write of them, Resize included): generated art costs nothing until it is drawn. A
  // TexturePainter may run `paint` ahead on another thread, into a picture of its own: it must
  // read only what it captured and the picture it is given.
  Texture(std::string_view name, int width, int height, std::function<void(Texture&)> paint);

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Discards the pixels and makes a blank picture of the new size.
  void Resize(int width, int height, const Color& fill = Color::Clear());

  // Out-of-range reads give clear black; out-of-range writes are ignored.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Alpha-blends c over the pixel (source over).
  void BlendPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
  // Bilinear read at uv in 0..1 (clamped, or wrapped with TextureWrap::Repeat).
  Color Sample(const Vector2& uv) const;

  const std::vector<uint8_t>& pixels() const {
    Paint();
    return pixels_;
  }
  // Raw RGBA8, width * height * 4 bytes; a wrong size is refused (returns false).
  bool SetPixels(std::vector<uint8_t> rgba);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  // Bumped on every change of the pixels, so the uploaded copy can be refreshed.
  uint64_t version() const { return version_; }
  // The paint still to run, shared by copies of this picture (null once painted or replaced).
  const std::shared_ptr<TexturePaint>& pendingPaint() const { return paint_; }

 private:
  // Runs a pending painter once, or takes what a painter thread made of it (pixels, size and the
  // rest of the picture are read and written on the main thread only).
  void Paint() const {
    if (paint_) PaintNow();
  }
  void PaintNow() const;

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable std::shared_ptr<TexturePaint> paint_;
  uint64_t version_ = 1;
};

}  // namespace engine
