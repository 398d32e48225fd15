#pragma once

#include <string>

// The kinds of short notice (toast) and of video offer.
enum class TipsType : int {
  NoCoins = 0,
  NoDiamond = 1,
  NoSpace = 2,
  NotLoadAD = 3,
  NotEnoughPower = 4,
  NotRallyLevel = 5,
  NotArenaLevel = 6,
  NotEnoughRallyTimes = 7,
  NotArenaTime = 8,
  NotEnoughArenaTimes = 9,
  CheckNetwork = 10,
};

// The member's name, or its number as text for a value that names no member.
std::string NameOf(TipsType type);
