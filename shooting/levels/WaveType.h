#pragma once

namespace GamEnum {

// Kind of a wave's barrier as the level generator chose it; stored in the level table as its number.
enum class WaveType {
  Common = 0,
  Targte = 1,
  Boss = 2,
  Diamond = 3,
  Barrier = 4,
  Bullet = 5,
  TargetBoss = 6,
  None = 7
};

}  // namespace GamEnum
