#pragma once

namespace engine {
class Entity;
class Transform;
namespace ui {
class UiTransform;
}
}  // namespace engine

namespace content {

// A canvas holding the stamina meter: the bar "tiliSlider" (hidden until stamina changes) with
// its fill "value" and countdown "Text", and the refill offer "rvgettitli" (hidden) with its
// buttons "close" and "watch rv".
inline constexpr const char* kStaminaBarTemplate = "ComResources/UI/TiliManager";
// A canvas holding the notice banner "notifi" resting just above the top edge of the screen,
// with its background "notifibg_img", its text and its sound.
inline constexpr const char* kNoticeBannerTemplate = "ComResources/UI/NotifiManager";

// A canvas holding the ad wrapper and the analytics start-up, with the wrapper's loading image
// "loadImg" (hidden): a dimmed screen with a card and a play mark.
inline constexpr const char* kAdWrapperTemplate = "ComResources/UI/ADMgr";

// Clones the stamina meter into the scene being built and moves its bar into `hud`, the scene's
// own canvas: just under `popups` (the canvas's pop-up layer) when given, else as its last child
// (the pop-ups come after it). Either way the scene's pop-ups dim and cover the bar like the
// rest of the screen; the refill offer stays on the meter's canvas, above them.
engine::Entity* PlaceStaminaMeter(engine::ui::UiTransform& hud, engine::Transform* popups = nullptr);

// Registers the stamina meter, the notice banner and the ad wrapper.
void RegisterStaminaTemplates();

}  // namespace content
