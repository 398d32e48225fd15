/*
 * Gives a TipsType its name from a table indexed by the enum's number, so the table must keep the
 * enum's order.
 */
#include "foundation/TipsType.h"

#include <array>

std::string NameOf(TipsType type) {
  static constexpr std::array<const char*, 11> kNames = {
      "NoCoins",       "NoDiamond",           "NoSpace",      "NotLoadAD",           "NotEnoughPower", "NotRallyLevel",
      "NotArenaLevel", "NotEnoughRallyTimes", "NotArenaTime", "NotEnoughArenaTimes", "CheckNetwork",
  };
  const int value = static_cast<int>(type);
  // For example, 10 gives "CheckNetwork" and 11 gives "11".
  if (value >= 0 && value < static_cast<int>(kNames.size())) return kNames[static_cast<size_t>(value)];
  return std::to_string(value);
}
