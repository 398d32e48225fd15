#pragma once

namespace GamEnum {

// A shot reaction's status (kept with the reaction, not read).
enum class ItemStatus : int { Zero = 0, Two = 1, Three = 2, One = 3 };

}  // namespace GamEnum
