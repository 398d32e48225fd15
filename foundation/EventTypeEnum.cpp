/*
 * Turns an event key into readable text by using its number as an index into a name table.
 */
#include "foundation/EventTypeEnum.h"

#include <array>
#include <string_view>

namespace {

// The order must follow the enum's numbers, since position is the only link: 4 finds "SkillGas".
constexpr std::array<std::string_view, 23> kNames = {
    "GameOver",
    "LevelAweradShowReset",
    "DiamondADAwared",
    "ScereReset",
    "SkillGas",
    "Double",
    "Threble",
    "ShootOne",
    "HintBoss",
    "Oneble",
    "HurtTarget",
    "ShootSmallLevel",
    "GenerateNextTarget",
    "ComboKill",
    "CloseWave",
    "EncourageDestroy",
    "FeverTime",
    "BossCombo",
    "FeverGuide",
    "WhiteScreen",
    "RallyCombo",
    "WhenFightPopup",
    "ArenaBomb",
};

}  // namespace

std::string NameOf(EventTypeEnum key) {
  const int value = static_cast<int>(key);
  // Both bounds are checked because a cast can give any int; 23 comes out as "23".
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[value]);
  return std::to_string(value);
}
