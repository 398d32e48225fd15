#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backends_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  static Rgb Hex(unsigned v) {
    return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)};
  }
};

// A rectangle of whole pixels of a picture, top-left origin.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  int area() const { return (x1 - x0) * (y1 - y0); }
};

// A screenshot read back from its PNG.
class Picture {
 public:
  // Empty (width 0) when the file cannot be read.
  static Picture Load(const std::string& file);
  static Picture FromRgba(std::vector<uint8_t> rgba, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const;

  // A dump rectangle ({x, y, w, h} on the 1080x1920 top-left reference screen) in this picture,
  // shrunk by `inset` reference pixels on each side so edges blended with the background are left out.
  PixelBox Box(const nlohmann::json& rect, float inset = 0) const;
  // Share of the box's pixels within `tolerance` (per channel) of the colour.
  double Share(const PixelBox& box, Rgb colour, int tolerance = 24) const;
  int Count(const PixelBox& box, Rgb colour, int tolerance = 24) const;
  int CountIf(const PixelBox& box, const std::function<bool(Rgb)>& test) const;
  // Mean absolute channel difference against another picture of the same size, over the box.
  double Difference(const Picture& other, const PixelBox& box) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace backends_test
