#include "content/art/Avatars.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/PixelArt.h"

namespace content {

namespace {
constexpr int kSize = 128;
}  // namespace

std::string AvatarName(int number) { return std::string(kAvatarFolder) + "/" + std::to_string(number); }

PictureRecipe AvatarPicture(int number) {
  // The palette's four, then four more of the avatars' own.
  static constexpr unsigned kColours[] = {palette::kRed, palette::kGold, palette::kGreen, palette::kCyan,
                                          0x7A5CFF,      0xFF7AC8,       0xFF8C1A,        0x2EC4B6};
  // Painted when first drawn: only the avatars on screen ever are.
  return {AvatarName(number), kSize, kSize, [number](engine::Texture& t) {
            const float c = kSize * 0.5f;
            pixel::Disc(t, c, c, c - 2, Hex(kColours[(number - 1) % 8]));
            const engine::Color ink = Hex(palette::kInk);
            pixel::Disc(t, c - 20, c + 18, 7, ink);
            pixel::Disc(t, c + 20, c + 18, 7, ink);
            pixel::Rect(t, static_cast<int>(c) - 18, static_cast<int>(c) - 8, 36, 5, ink);
            pixel::Disc(t, c, c - 36, 17, engine::Color(1, 1, 1, 0.9f));
            pixel::Digits(t, std::to_string(number), static_cast<int>(c), static_cast<int>(c) - 36, 4, ink);
          }};
}

}  // namespace content
