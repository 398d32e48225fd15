#pragma once

namespace GamEnum {

// The free-move player's walking directions.
enum class eDir { Forward = 0, Back = 1, Left = 2, Right = 3 };

}  // namespace GamEnum
