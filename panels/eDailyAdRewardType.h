#pragma once

#include <string>

namespace GamEnum {

// What a daily video gift pays: guns for the board, minutes of board income, or diamonds.
enum class eDailyAdRewardType : int { Gun = 0, Gold = 1, Diamond = 2 };

// The member's name as the gift table writes it; empty for a value that is no member.
std::string NameOf(eDailyAdRewardType type);

}  // namespace GamEnum
