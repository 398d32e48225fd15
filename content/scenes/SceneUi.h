#pragma once

#include <string>

#include "engine/ui/UiTransform.h"

namespace content {

// What the game's scenes share, on the 1080x1920 reference screen.
namespace scene_ui {

// A screen-overlay canvas on which the whole reference screen shows at any screen shape (the
// rest is extra room around it), with the home screen's backdrop: the deep blue-violet of the
// palette, lighter toward the bottom.
engine::ui::UiTransform& MakeCanvas(const std::string& name);

}  // namespace scene_ui
}  // namespace content
