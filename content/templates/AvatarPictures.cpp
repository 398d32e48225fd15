#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/templates/ModelKit.h"
#include "content/templates/PixelArt.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/render/RenderAssets.h"

namespace content {

namespace {
constexpr int kSize = 128;

// A coloured circle with a simple face and its number.
std::shared_ptr<engine::Sprite> DrawAvatar(int number) {
  // The palette's four, then four more of the avatars' own.
  static constexpr unsigned kColours[] = {palette::kRed, palette::kGold, palette::kGreen, palette::kCyan,
                                          0x7A5CFF,      0xFF7AC8,       0xFF8C1A,        0x2EC4B6};
  const std::string path = std::string(kAvatarFolder) + "/" + std::to_string(number);
  // Painted when first drawn: only the avatars on screen ever are.
  auto texture = std::make_shared<engine::Texture>(path, kSize, kSize, [number](engine::Texture& t) {
    const float c = kSize * 0.5f;
    pixel::Disc(t, c, c, c - 2, kit::Hex(kColours[(number - 1) % 8]));
    const engine::Color ink = kit::Hex(palette::kInk);
    pixel::Disc(t, c - 20, c + 18, 7, ink);
    pixel::Disc(t, c + 20, c + 18, 7, ink);
    pixel::Rect(t, static_cast<int>(c) - 18, static_cast<int>(c) - 8, 36, 5, ink);
    pixel::Disc(t, c, c - 36, 17, engine::Color(1, 1, 1, 0.9f));
    pixel::Digits(t, std::to_string(number), static_cast<int>(c), static_cast<int>(c) - 36, 4, ink);
  });
  engine::TextureRegistry::Register(path, texture);
  return std::make_shared<engine::Sprite>(path, texture);
}
}  // namespace

void RegisterAvatars() {
  for (int n = 1; n <= kAvatarCount; ++n) {
    // The home screen and the levels both ask; the first pictures stay, already uploaded.
    if (engine::SpriteRegistry::Get(std::string(kAvatarFolder) + "/" + std::to_string(n))) continue;
    auto sprite = DrawAvatar(n);
    engine::SpriteRegistry::Register(sprite->name(), sprite);
  }
}

}  // namespace content
