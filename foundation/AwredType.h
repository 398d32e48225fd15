#pragma once

namespace GamEnum {

// The kind of one entry of a shooting level's results.
enum class AwredType : int { One = 0, Coin = 1, Score = 2, Diamond = 3, Energy = 4 };

}  // namespace GamEnum
