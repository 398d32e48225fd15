#pragma once

namespace content {

// "GunSelectShowcase": the shooting level's gun selection with its property bars, open over the
// shooting backdrop, for a developer's --scene and the window screenshots.
inline constexpr const char* kGunSelectShowcaseScene = "GunSelectShowcase";
void RegisterGunSelectShowcase();

}  // namespace content
