#pragma once

namespace content {

// A canvas holding the stamina meter: the bar "tiliSlider" (hidden until stamina changes) with
// its fill "value" and countdown "Text", and the refill offer "rvgettitli" (hidden) with its
// buttons "close" and "watch rv".
inline constexpr const char* kStaminaBarTemplate = "ComResources/UI/TiliManager";
// A canvas holding the notice banner "notifi" resting just above the top edge of the screen,
// with its background "notifibg_img", its text and its sound.
inline constexpr const char* kNoticeBannerTemplate = "ComResources/UI/NotifiManager";

// Registers the stamina meter and the notice banner.
void RegisterStaminaTemplates();

}  // namespace content
