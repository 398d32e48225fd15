/*
 * Converts panel kinds to names and back through one table indexed by the enum's value.
 */
#include "foundation/PanelType.h"

#include <array>

namespace GamEnum {

namespace {
// The order must follow the enum's values, since the position is the value: index 3 is MainUI.
constexpr std::array<std::string_view, 5> kNames = {"One", "GameOverPanel", "TryAgainUI", "MainUI",
                                                    "LevelUpGiveCoinPanel"};
}

std::string NameOf(PanelType type) {
  const int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(v)]);
  return std::to_string(v);
}

std::optional<PanelType> PanelTypeFromName(std::string_view name) {
  // The match is exact; a number written by NameOf gives nullopt.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PanelType>(i);
  return std::nullopt;
}

}  // namespace GamEnum
