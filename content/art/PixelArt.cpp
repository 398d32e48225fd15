/*
 * Draws simple shapes onto a texture by blending, so what is already there shows through soft or
 * translucent parts and later calls lie over earlier ones. Digits are made of blocks from Rect,
 * while Disc works out its own coverage per pixel. Positions are in pixels with y upwards.
 */
#include "content/art/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::pixel {

void Disc(engine::Texture& t, float cx, float cy, float radius, const engine::Color& c) {
  // The box reaches one pixel beyond the radius to take in the soft rim, then is cut to the
  // texture. A disc wholly outside leaves an empty range and draws nothing.
  const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
            x1 = std::min(t.width() - 1, static_cast<int>(cx + radius + 1));
  const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
            y1 = std::min(t.height() - 1, static_cast<int>(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // Coverage falls over one pixel: for radius 46 it is 1 at distance 45.5, 0.5 at 46 and 0 at
      // 46.5.
      const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      if (cover > 0) t.BlendPixel(x, y, engine::Color(c.r, c.g, c.b, c.a * cover));
    }
}

void Rect(engine::Texture& t, int x, int y, int w, int h, const engine::Color& c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) t.BlendPixel(xx, yy, c);
}

void Digits(engine::Texture& t, std::string_view digits, int cx, int cy, int scale, const engine::Color& c) {
  // Rows from the top, three bits each (left bit first).
  static constexpr std::array<std::array<unsigned, 5>, 10> kFont = {{{7, 5, 5, 5, 7},
                                                                     {2, 6, 2, 2, 7},
                                                                     {7, 1, 7, 4, 7},
                                                                     {7, 1, 7, 1, 7},
                                                                     {5, 5, 7, 1, 1},
                                                                     {7, 4, 7, 1, 7},
                                                                     {7, 4, 7, 5, 7},
                                                                     {7, 1, 1, 1, 1},
                                                                     {7, 5, 7, 5, 7},
                                                                     {7, 5, 7, 1, 7}}};
  // Three cells of digit and one of gap. The width drops the last gap so the text centres: at
  // scale 7, two digits take 56 - 7 = 49 pixels.
  const int advance = 4 * scale;
  const int width = static_cast<int>(digits.size()) * advance - scale;
  int left = cx - width / 2;
  const int top = cy + 5 * scale / 2;
  for (char ch : digits) {
    if (ch >= '0' && ch <= '9') {
      const auto& rows = kFont[static_cast<size_t>(ch - '0')];
      // Rows are stored from the top while y grows upwards, so each row is placed further below
      // top. Bit 4 is the left cell: a row of 6 fills the left and middle cells.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (rows[static_cast<size_t>(row)] & (4u >> col))
            Rect(t, left + col * scale, top - (row + 1) * scale, scale, scale, c);
    }
    // Outside the digit test, so any other character leaves a blank space one digit wide.
    left += advance;
  }
}

}  // namespace content::pixel
