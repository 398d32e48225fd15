#pragma once

#include <string>

#include "content/art/Catalogue.h"

// The players' avatars "HeadIcon/1" .. "HeadIcon/8": a coloured disc with a face and its number.
namespace content {

inline constexpr int kAvatarCount = 8;
inline constexpr const char* kAvatarFolder = "HeadIcon";

std::string AvatarName(int number);
// Avatar `number` (1..kAvatarCount), 128 pixels square.
PictureRecipe AvatarPicture(int number);

}  // namespace content
