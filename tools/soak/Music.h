#pragma once

#include <string>

namespace soak {

// What a player hears as music now: the name of the clip the scene's music source is playing
// at a volume above 0, or empty when there is none (no audio object, no clip, stopped, paused,
// silent).
std::string MusicHeard();

}  // namespace soak
