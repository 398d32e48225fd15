#pragma once

namespace GamEnum {

// How a level's diamonds are paid when it is settled: twice, as won, or not at all.
enum class PassToReward : int { Double = 0, One = 1, Reset = 2 };

}  // namespace GamEnum
