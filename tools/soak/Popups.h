#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace soak {

// "X Y" (reference screen) of the centre of the first widget of a dump whose path ends with
// `suffix` that a finger can press now: shown, not fading, not a closed panel left at scale 0,
// on the screen. Empty when there is none.
std::string At(const nlohmann::json& dump, const std::string& suffix);

// The button a player presses to take or close what pops up on the home screen by itself
// (rewards, offline income, level-ups, offers, notices), as "X Y"; empty when nothing is up.
std::string PopupButton(const nlohmann::json& dump);

}  // namespace soak
