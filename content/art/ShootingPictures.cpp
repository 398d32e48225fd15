/*
 * Describes four pictures of the level screen as recipes: a name, a pixel size and a function that
 * fills a texture. Making a recipe paints nothing; that waits until its function is called. The
 * overlays are worked out pixel by pixel, while the gun card is stacked from shapes.
 */
#include "content/art/ShootingPictures.h"

#include <algorithm>
#include <cmath>

#include "content/art/Palette.h"
#include "content/art/PixelArt.h"
#include "content/guns/GunLook.h"
#include "engine/render/FlatProjection.h"

namespace content {

namespace {

// A rounded square of `c` inset by `inset` pixels from the picture's edges.
void Rounded(engine::Texture& t, int inset, int radius, const engine::Color& c) {
  // Only the width is read, so the picture must be square. With 96 pixels, inset 5 and radius 10,
  // size is 86 and the corner discs centre on 15 and 81.
  const int size = t.width() - 2 * inset;
  pixel::Rect(t, inset + radius, inset, size - 2 * radius, size, c);
  pixel::Rect(t, inset, inset + radius, radius, size - 2 * radius, c);
  pixel::Rect(t, inset + size - radius, inset + radius, radius, size - 2 * radius, c);
  const float near = static_cast<float>(inset + radius), far = static_cast<float>(inset + size - radius);
  for (const float x : {near, far})
    for (const float y : {near, far}) pixel::Disc(t, x, y, static_cast<float>(radius), c);
}

}  // namespace

PictureRecipe SuperGunCardPicture(const std::string& name, int index, unsigned glow) {
  constexpr int kSize = 96;
  return {name, kSize, kSize, [glow, pieces = LookPieces(SuperGunLook(index))](engine::Texture& t) {
            // Paint order matters: the dark square, 5 pixels further in, covers the glow except
            // for a rim, and the gun goes on last.
            Rounded(t, 0, 14, Hex(glow));
            Rounded(t, 5, 10, Hex(palette::kDeep));
            engine::PaintFlat(t, engine::FlatTriangles(pieces, GunSidePose()), 10, 2, Hex(palette::kInk));
          }};
}

PictureRecipe BloodNotchesPicture(const std::string& name) {
  constexpr int kW = 200, kH = 8;
  return {name, kW, kH, [](engine::Texture& pic) {
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) {
                // A tenth is 20 pixels, so its columns 18 and 19 are the notch, which wins over
                // the sheen of rows 6 and 7.
                const bool notch = x % (kW / 10) >= kW / 10 - 2;
                const float alpha = notch ? 0.55f : y >= kH - 2 ? 0.35f : 0.0f;
                pic.SetPixel(x, y, notch ? engine::Color(0.1f, 0, 0, alpha) : engine::Color(1, 1, 1, alpha));
              }
          }};
}

PictureRecipe ScopePicture(const std::string& name) {
  constexpr int kSize = 128;
  return {name, kSize, kSize, [](engine::Texture& pic) {
            for (int y = 0; y < kSize; ++y)
              for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // The two middle pixel centres lie 1/128 (0.0078) off the axis and the next 3/128,
                // so each line is two pixels thick.
                const bool cross = (std::abs(dx) < 0.01f || std::abs(dy) < 0.01f) && r < 0.9f;
                const float alpha = r > 0.9f ? 0.92f : cross ? 0.8f : 0.0f;
                pic.SetPixel(x, y, engine::Color(0.02f, 0.02f, 0.04f, alpha));
              }
          }};
}

PictureRecipe BloodVignettePicture(const std::string& name) {
  constexpr int kW = 54, kH = 96;
  return {name, kW, kH, [](engine::Texture& pic) {
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) {
                const float dx = std::abs((x + 0.5f) / kW * 2 - 1), dy = std::abs((y + 0.5f) / kH * 2 - 1);
                // Zero until 0.55 of the way out, one at the border: at 0.775 edge is 0.5 and
                // alpha 0.8 * 0.25 = 0.2.
                const float edge = std::clamp((std::max(dx, dy) - 0.55f) / 0.45f, 0.0f, 1.0f);
                pic.SetPixel(x, y, engine::Color(0.85f, 0.05f, 0.05f, 0.8f * edge * edge));
              }
          }};
}

}  // namespace content
