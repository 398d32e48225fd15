#pragma once

#include "engine/core/Math.h"

namespace content {

// The one way content/ makes a colour: 0xRRGGBB (a palette entry or a model's own) at an alpha.
inline engine::Color Hex(unsigned rgb, float alpha = 1) { return engine::Color::FromHex(rgb, alpha); }

}  // namespace content

// The game's colours as 0xRRGGBB, for every generated picture and screen.
namespace content::palette {

inline constexpr unsigned kGreen = 0x35C959;
inline constexpr unsigned kGrey = 0x969696;
inline constexpr unsigned kGold = 0xFFC200;
inline constexpr unsigned kCyan = 0x3ED6FF;
inline constexpr unsigned kRed = 0xFF4D4D;
inline constexpr unsigned kBlue = 0x3D7BFF;
inline constexpr unsigned kInk = 0x222222;
inline constexpr unsigned kCard = 0x2A2F66;
// The home screen's backdrop: deep blue-violet, lighter toward the bottom.
inline constexpr unsigned kNight = 0x1B1F4B;
inline constexpr unsigned kViolet = 0x3A2E7A;
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kBlack = 0x000000;
// Cards of panels and offers, and the lighter grey of a disabled mark.
inline constexpr unsigned kPaper = 0xF4F4F8;
inline constexpr unsigned kMist = 0xDDDDDD;
// The deepest blue: pop-outs, tracks, the experience bar.
inline constexpr unsigned kDeep = 0x14163A;
inline constexpr unsigned kShade = 0x141429;
// Buttons of the side menus and the dial.
inline constexpr unsigned kIndigo = 0x4B3FA0;
inline constexpr unsigned kPurple = 0x9B4DFF;
inline constexpr unsigned kTeal = 0x2FA3C9;
// The board's tiles: the fill and the lighter rim.
inline constexpr unsigned kTileFill = 0x2C2A66;
inline constexpr unsigned kTileRim = 0x6E62C8;
// The coin's rim and the diamond's lit facet.
inline constexpr unsigned kDarkGold = 0xC98A00;
inline constexpr unsigned kIce = 0x9AEBFF;
// The backdrop behind a panel or an offer dims what lies under it to this.
inline constexpr float kDim = 0.55f;

}  // namespace content::palette
