#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// The board's gun pictures "ComResources/Gun/1".."40": a gun silhouette in its tier's colour with
// the level number printed on it, drawn at load time.
namespace content {

inline constexpr int kGunPictureSize = 160;

// Registers the 40 textures and sprites (again: replaces them).
void RegisterGunPictures();
// The picture of one level (1..40), drawn fresh.
std::shared_ptr<engine::Sprite> MakeGunPicture(int level);
// The tier colour of a level: 1-8 steel, 9-16 green, 17-24 blue, 25-32 purple, 33-40 gold.
engine::Color GunTierColor(int level);

}  // namespace content
