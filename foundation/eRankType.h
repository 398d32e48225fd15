#pragma once

#include <string>

namespace GamEnum {

// The rank server's three boards: the week's normal-level score, the rally distance, the arena.
enum class eRankType : int { Score = 0, Distance = 1, Arena = 2 };

// The board's name as the server knows it; empty for a value that is no member.
std::string NameOf(eRankType type);

}  // namespace GamEnum
