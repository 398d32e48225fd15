#include "content/art/GunPictures.h"

#include <string>
#include <utility>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/guns/GunLook.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

// A pistol fills most of its picture, a rifle all of it.
constexpr float kLeastSpan = 0.45f;

// Painted when first drawn (or by the preload ahead of use): it holds the look's pieces only.
std::shared_ptr<engine::Sprite> PictureOf(const GunLook& look, const std::string& path, int size) {
  auto texture = std::make_shared<engine::Texture>(
      path, size, size, [pieces = LookPieces(look)](engine::Texture& t) {
        engine::PaintFlat(t, engine::FlatTriangles(pieces, GunSidePose()), t.width() / 20, 3,
                          engine::Color::FromHex(palette::kInk), kLeastSpan);
      });
  return std::make_shared<engine::Sprite>(path, texture);
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeGunPicture(int level) {
  return PictureOf(GunLookOf(level), "ComResources/Gun/" + std::to_string(level), kGunPictureSize);
}

std::shared_ptr<engine::Sprite> GunKindPicture(GunKind kind) {
  static constexpr const char* kNames[] = {"Pistol", "Shot", "Sniper", "Submachine"};
  const std::string path = std::string("ComResources/UI/GunType") + kNames[static_cast<int>(kind)];
  return Registered(path, [&] {
    int first = 1;
    while (first < kGunCount && GunKindOf(first) != kind) ++first;
    return PictureOf(GunLookOf(first), path, 96);
  });
}

void RegisterGunPictures() {
  for (int level = 1; level <= 40; ++level) {
    auto sprite = MakeGunPicture(level);
    engine::TextureRegistry::Register(sprite->name(), sprite->texture());
    engine::SpriteRegistry::Register(sprite->name(), sprite);
  }
  for (GunKind kind : {GunKind::Pistol, GunKind::Shot, GunKind::Sniper, GunKind::Submachine}) GunKindPicture(kind);
}

}  // namespace content
