#pragma once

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

}  // namespace content::palette
