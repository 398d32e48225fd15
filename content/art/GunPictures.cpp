#include "content/art/GunPictures.h"

#include "content/art/Palette.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

// 3x5 digits, one row per entry from the top, bit 2 the left cell.
constexpr std::array<std::array<unsigned char, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

void Rect(engine::Texture& t, int x, int y, int w, int h, const engine::Color& c) {
  for (int yy = std::max(0, y); yy < std::min(t.height(), y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(t.width(), x + w); ++xx) t.SetPixel(xx, yy, c);
}

// A rectangle with a darker one-pixel-wider rim under it, so the shapes read as one outline.
void Part(engine::Texture& t, int x, int y, int w, int h, const engine::Color& rim) {
  Rect(t, x - 3, y - 3, w + 6, h + 6, rim);
}
void Fill(engine::Texture& t, int x, int y, int w, int h, const engine::Color& fill) { Rect(t, x, y, w, h, fill); }

void Disc(engine::Texture& t, float cx, float cy, float r, const engine::Color& c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
    }
}

// Digits with their top-left cell at (x, top), `scale` pixels a cell, outlined in `rim`.
void Number(engine::Texture& t, const std::string& text, int x, int top, int scale, const engine::Color& c,
            const engine::Color& rim) {
  for (int pass = 0; pass < 2; ++pass) {
    int cx = x;
    for (char ch : text) {
      const auto& rows = kDigits[static_cast<size_t>(ch - '0')];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (rows[static_cast<size_t>(row)] & (4 >> col)) {
            int px = cx + col * scale, py = top - (row + 1) * scale;
            if (pass == 0)
              Rect(t, px - 2, py - 2, scale + 4, scale + 4, rim);
            else
              Rect(t, px, py, scale, scale, c);
          }
      cx += 4 * scale;
    }
  }
}

engine::Color Shade(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Five silhouettes by level: pistol, rifle, sniper, shotgun, submachine gun.
void DrawGun(engine::Texture& t, int level) {
  const engine::Color body = GunTierColor(level);
  const engine::Color dark = Shade(body, 0.55f);
  const engine::Color rim = engine::Color::FromHex(palette::kInk);
  const engine::Color steel = engine::Color::FromHex(0x3A3F4A);
  struct Box {
    int x, y, w, h;
    bool metal;
  };
  // Body, barrel, grip, magazine or scope, stock (a box of no width is none) of the pistol, the
  // rifle, the sniper (long barrel, scope), the shotgun (fat body, short wide barrel) and the
  // submachine gun (a drum under the body, drawn below).
  // One gun a row.
  // clang-format off
  static constexpr std::array<std::array<Box, 5>, 5> kSilhouettes = {{
      {{{40, 92, 80, 26, false}, {108, 100, 30, 12, true}, {46, 46, 26, 48, false}, {72, 80, 16, 12, true}, {40, 118, 60, 6, true}}},
      {{{30, 88, 86, 24, false}, {116, 96, 36, 10, true}, {56, 52, 18, 38, false}, {80, 58, 16, 30, true}, {8, 84, 24, 22, false}}},
      {{{30, 84, 70, 22, false}, {100, 90, 56, 8, true}, {50, 50, 16, 36, false}, {52, 108, 44, 12, true}, {6, 80, 26, 20, false}}},
      {{{24, 80, 88, 36, false}, {112, 88, 40, 18, true}, {44, 44, 22, 38, false}, {76, 66, 30, 14, true}, {6, 78, 20, 26, false}}},
      {{{34, 86, 80, 28, false}, {114, 94, 34, 12, true}, {44, 46, 20, 42, false}, {0, 0, 0, 0, true}, {18, 90, 18, 18, false}}},
  }};
  // clang-format on
  const std::array<Box, 5>& parts = kSilhouettes[static_cast<size_t>((level - 1) % 5)];
  for (const Box& b : parts)
    if (b.w > 0) Part(t, b.x, b.y, b.w, b.h, rim);
  if ((level - 1) % 5 == 4) Disc(t, 88, 66, 22, rim);
  for (const Box& b : parts)
    if (b.w > 0) Fill(t, b.x, b.y, b.w, b.h, b.metal ? steel : body);
  if ((level - 1) % 5 == 4) {
    Disc(t, 88, 66, 19, dark);
    Disc(t, 88, 66, 7, steel);
  }
  // A highlight stripe on the body and a trigger guard line.
  const Box& main = parts[0];
  Fill(t, main.x + 4, main.y + main.h - 8, main.w - 8, 4, Shade(body, 1.25f));
  Fill(t, main.x + 4, main.y + 2, main.w - 8, 3, dark);
}

}  // namespace

engine::Color GunTierColor(int level) {
  static const std::array<unsigned, 5> tiers = {0x9AA4B1, 0x4CC76A, 0x3E8EF7, 0xA45CF0, 0xFFB21E};
  int tier = std::clamp((level - 1) / 8, 0, 4);
  return engine::Color::FromHex(tiers[static_cast<size_t>(tier)]);
}

std::shared_ptr<engine::Sprite> MakeGunPicture(int level) {
  const std::string path = "ComResources/Gun/" + std::to_string(level);
  // Painted when first drawn: start-up registers all 40 and a board shows a few.
  auto texture = std::make_shared<engine::Texture>(path, kGunPictureSize, kGunPictureSize, [level](engine::Texture& t) {
    DrawGun(t, level);
    // The level number in the lower right corner, white on a dark outline.
    const std::string digits = std::to_string(level);
    const int scale = 7;
    const int width = static_cast<int>(digits.size()) * 4 * scale - scale;
    Number(t, digits, kGunPictureSize - width - 8, 8 + 5 * scale, scale, engine::Color::White(),
           engine::Color::FromHex(palette::kInk));
  });
  return std::make_shared<engine::Sprite>(path, texture);
}

void RegisterGunPictures() {
  for (int level = 1; level <= 40; ++level) {
    auto sprite = MakeGunPicture(level);
    engine::TextureRegistry::Register(sprite->name(), sprite->texture());
    engine::SpriteRegistry::Register(sprite->name(), sprite);
  }
}

}  // namespace content
