#pragma once

#include <memory>
#include <string>

#include "content/guns/GunAssets.h"
#include "engine/render/Sprite.h"

// The board's gun pictures "ComResources/Gun/1".."40": each gun's own model (GunLookOf) seen from
// its left side and a little above, lit and outlined, painted at load time. The board prints the
// level beside it, so the picture carries none.
namespace content {

inline constexpr int kGunPictureSize = 160;

// The picture of one level (1..40), drawn fresh.
std::shared_ptr<engine::Sprite> MakeGunPicture(int level);
// The badge of a gun kind, "ComResources/UI/GunType" and the kind's name: the kind's first gun,
// registered on first call.
std::string GunKindName(GunKind kind);
std::shared_ptr<engine::Sprite> GunKindPicture(GunKind kind);

}  // namespace content
