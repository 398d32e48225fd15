#pragma once

#include <memory>
#include <string>

#include "content/art/Shapes.h"

// Generated icons of rewards and of the offers that pay them: the video a button plays, the free
// double, the hand the merge hint moves and the lucky wheel's prize cards. Each is drawn once
// under its name; the catalogue's start list holds them, so the loading screen uploads them.
namespace content {

// The icons' side in pixels; a panel that shows an icon at its picture's own size (the result
// panel's) asks for one of that side, registered under the name with the side after it.
inline constexpr int kRewardIconSize = 128;
// Every video button's mark: a white film camera with its reels on top and a play mark cut out
// of its body, so the button's colour shows through it.
std::shared_ptr<engine::Sprite> VideoIcon(int size = kRewardIconSize);
// The free double's mark: a gold gift box tied with a white ribbon and bow.
std::shared_ptr<engine::Sprite> FreeGiftIcon(int size = kRewardIconSize);
// The result panel's side for both.
inline constexpr int kResultIconSize = 64;
// The white gloved hand pointing up with its index finger (the first-run guide's), and where
// its fingertip is as a fraction of the picture from its bottom left: a pivot that puts the
// fingertip on the point the hand shows.
std::shared_ptr<engine::Sprite> PointingHand();
inline constexpr float kFingertipX = 0.36f;
inline constexpr float kFingertipY = 0.95f;
// A prize card: white, rounded and rimmed, tinted by the prize's colour; its prize is laid on it.
std::shared_ptr<engine::Sprite> PrizeCard();
// A green arrow pointing up with a white rim: an income that grows.
std::shared_ptr<engine::Sprite> RisingArrow();

}  // namespace content
