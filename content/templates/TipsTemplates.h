#pragma once

namespace content {

// Template paths of the notices.
inline constexpr const char* kTipsItemTemplate = "ComResources/Tips/TipsItem";
inline constexpr const char* kTipsAdTemplate = "ComResources/Tips/TipsAd";
// A canvas holding a TipsManager with an inactive toast template and an inactive offer window
// as its children, ready to be cloned into a scene.
inline constexpr const char* kTipsManagerTemplate = "ComResources/Tips/TipsManager";

// Registers the toast, the video offer window and the manager canvas.
void RegisterTipsTemplates();

}  // namespace content
