#include "content/art/GunPictures.h"

#include <string>
#include <utility>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/guns/GunLook.h"
#include "engine/render/FlatProjection.h"

namespace content {
namespace {

// A pistol fills most of its picture, a rifle all of it.
constexpr float kLeastSpan = 0.45f;

// Painted when first drawn (or by the preload ahead of use): it holds the look's pieces only.
std::shared_ptr<engine::Sprite> PictureOf(const GunLook& look, const std::string& path, int size) {
  return MakePicture({path, size, size, [pieces = LookPieces(look)](engine::Texture& t) {
                        engine::PaintFlat(t, engine::FlatTriangles(pieces, GunSidePose()), t.width() / 20, 3,
                                          Hex(palette::kInk), kLeastSpan);
                      }});
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeGunPicture(int level) {
  return PictureOf(GunLookOf(level), "ComResources/Gun/" + std::to_string(level), kGunPictureSize);
}

std::string GunKindName(GunKind kind) {
  static constexpr const char* kNames[] = {"Pistol", "Shot", "Sniper", "Submachine"};
  return std::string("ComResources/UI/GunType") + kNames[static_cast<int>(kind)];
}

std::shared_ptr<engine::Sprite> GunKindPicture(GunKind kind) {
  const std::string path = GunKindName(kind);
  return Registered(path, [&] {
    int first = 1;
    while (first < kGunCount && GunKindOf(first) != kind) ++first;
    return PictureOf(GunLookOf(first), path, 96);
  });
}

}  // namespace content
