#pragma once

#include <optional>
#include <string_view>

namespace GamEnum {

// The four gun kinds; the gun table's `gunType` text is one of the member names.
enum class eGunType : int { Pistol = 0, Shot = 1, Sniper = 2, Submachine = 3 };

// The kind a member name stands for; none for any other text.
std::optional<eGunType> GunTypeFromName(std::string_view name);

}  // namespace GamEnum
