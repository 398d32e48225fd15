#pragma once

// The tips: a toast, a video offer window, and a canvas holding a TipsManager with an inactive
// toast and an inactive offer window as its children, ready to be cloned into a scene. All three
// are registered together, under the paths below.
namespace content {

void RegisterTipsTemplates();
// A copy of the tips canvas in the scene being built, so its notices show over that scene.
void PlaceTipsManager();

inline constexpr const char* kTipsItemTemplate = "ComResources/Tips/TipsItem";
inline constexpr const char* kTipsAdTemplate = "ComResources/Tips/TipsAd";
inline constexpr const char* kTipsManagerTemplate = "ComResources/Tips/TipsManager";

}  // namespace content
