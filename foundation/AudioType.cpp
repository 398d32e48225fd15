/*
 * Looks up the member name of a sound id, which ComAudio uses both in clip paths and as its pool
 * keys.
 */
#include "foundation/AudioType.h"

#include <array>

namespace {

// The position is the enum value, so a new member needs its name at the same index, spelled
// exactly as its clip.
constexpr std::array<const char*, kAudioTypeCount> kNames = {
    "Click",      "Compose",        "Drop",      "Medal",          "Rotate",         "Sell",
    "StoreBuy",   "BuyFail",        "Box",       "ComboSuccess",   "EndingCheer",    "GameBgm",
    "FightBGM1",  "FightBGM2",      "FightBGM3", "FeverBGM",       "LevelUp",        "ExpFly",
    "SelecteGun", "NullBGM",        "Error",     "countdown",      "double_kill",    "triple_kill",
    "ultra_kill", "countdown_over", "zuolun",    "target_broken1", "target_broken2", "target_broken3",
};

}  // namespace

std::string NameOf(AudioType type) {
  const int value = static_cast<int>(type);
  if (value >= 0 && value < kAudioTypeCount) return kNames[static_cast<size_t>(value)];
  return std::to_string(value);
}
