#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace GamEnum {

// The shooting scenes' panel kinds (their own small panel system, not the home screen's stack).
enum class PanelType : int { One = 0, GameOverPanel = 1, TryAgainUI = 2, MainUI = 3, LevelUpGiveCoinPanel = 4 };

// The member's name; the number for a value that is no member.
std::string NameOf(PanelType type);
std::optional<PanelType> PanelTypeFromName(std::string_view name);

}  // namespace GamEnum
