/*
 * Finds a gun kind by its exact, case-sensitive name.
 */
#include "shooting/play/eGunType.h"

#include <array>

namespace GamEnum {

std::optional<eGunType> GunTypeFromName(std::string_view name) {
  // Must keep the enum's order, as the index becomes the value: "Sniper" at 2 gives
  // eGunType::Sniper.
  static constexpr std::array<std::string_view, 4> kNames = {"Pistol", "Shot", "Sniper", "Submachine"};
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<eGunType>(i);
  return std::nullopt;
}

}  // namespace GamEnum
