#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Runtime.h"

namespace engine::ui {

// Plugs the UI into a runtime: the event system (input phase), the layout pass (late phase, after
// tweens) and the dump fields of UI entities. Call once per runtime, before any UI entity exists.
void Install(Runtime& runtime);

// The dump fields of one entity (nothing for non-UI entities): "rect" {x, y, w, h} on the
// 1080x1920 reference screen with a top-left origin, "scale" (the smaller of its x and y scale
// below the canvas, so a panel scaled shut reads 0), "alpha", "blocksPointer", and "text",
// "sprite", "value" from its Text, Image, Slider.
void DumpEntity(const Entity& entity, nlohmann::json& out);

}  // namespace engine::ui
