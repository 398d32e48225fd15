#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"

namespace content {

// Small builders shared by the game's scenes, on the 1080x1920 reference screen.
namespace scene_ui {

// A screen-overlay canvas scaled from the reference screen, with the home screen's backdrop: the
// deep blue-violet of the palette, lighter toward the bottom.
engine::ui::UiTransform& MakeCanvas(const std::string& name);

// A centred text of the given box at `position` (reference pixels from the canvas centre, y up).
engine::ui::Text& MakeText(engine::ui::UiTransform& parent, const std::string& name, const engine::Vector2& position,
                           const engine::Vector2& size, int fontSize, const engine::Color& color);

}  // namespace scene_ui
}  // namespace content
