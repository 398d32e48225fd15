#pragma once

namespace GamEnum {

// The kind of the current or next shooting level.
enum class eLevelType : int { Normal = 0, Rally = 1, Arena = 2, FreeMove = 3 };

}  // namespace GamEnum
