#pragma once

#include <memory>
#include <string>

#include "content/art/Catalogue.h"

// Generated pictures of a level's heads-up screen.
namespace content {

// Super gun `index` on a dark card rimmed in `glow` (0xRRGGBB): its own model (SuperGunLook), as
// the hand holds it.
PictureRecipe SuperGunCardPicture(const std::string& name, int index, unsigned glow);
// The target's health bar overlay: a light sheen along the top and a dark notch every tenth, over
// clear.
PictureRecipe BloodNotchesPicture(const std::string& name);
// The sniper's scope: a dark frame around a clear circle with a fine cross.
PictureRecipe ScopePicture(const std::string& name);
// Red at the screen's edges, clear in the middle: a hit point lost.
PictureRecipe BloodVignettePicture(const std::string& name);

}  // namespace content
