#pragma once

#include <array>
#include <memory>
#include <string>

#include "content/art/Catalogue.h"

// Generated pictures of the home screen's board and of the menu panels, each a name, a size and
// a painter (rows bottom up, as textures are).
namespace content {

// The board's space: a rounded square with a soft one-pixel edge and a lighter inner rim, sliced
// at its corners.
PictureRecipe SpaceTilePicture(const std::string& name);
// A gift box of the board: a crate with a ribbon cross and a bow, in `body` (0xRRGGBB).
PictureRecipe GiftBoxPicture(const std::string& name, unsigned body);
// The air drop: a crate with a gold ribbon hanging from a red and white parachute.
PictureRecipe AirDropPicture(const std::string& name);

// The level-up panel's star, gem, rays and board space.
PictureRecipe LevelStarPicture(const std::string& name);
PictureRecipe LevelGemPicture(const std::string& name);
PictureRecipe LevelRaysPicture(const std::string& name);
PictureRecipe LevelSpacePicture(const std::string& name);

// A leaderboard medal with its place (1..3) on it: gold, silver and bronze discs ringed darker.
PictureRecipe MedalPicture(const std::string& name, int place);
// The wheel's face, `size` pixels: six wedges in `sectors` (0xRRGGBB), wedge i centred at
// 90 - 60 i degrees (the pointer's place once the wheel has turned into sector i's stop range),
// a gold rim round them.
PictureRecipe WheelFacePicture(const std::string& name, int size, const std::array<unsigned, 6>& sectors);
// Faint gold rays round the centre, `rays` of them: the ring that turns behind the wheel's rim.
PictureRecipe WheelRaysPicture(const std::string& name, int size, int rays);
// The stamina's gold lightning bolt.
PictureRecipe BoltPicture(const std::string& name);
// A ticket: red for rally (kind 2), gold for arena (kind 3), notched at both ends.
PictureRecipe TicketPicture(const std::string& name, int kind);

}  // namespace content
