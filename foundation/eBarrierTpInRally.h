#pragma once

namespace GamEnum {

// The barrier lists a rally draws from.
enum class eBarrierTpInRally : int { Easy = 0, Hard = 1, Diamond = 2 };

}  // namespace GamEnum
