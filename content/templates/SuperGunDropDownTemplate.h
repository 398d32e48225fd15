#pragma once

#include "content/kit/Layout.h"
#include "engine/ui/UiTransform.h"

namespace content {

// The shooting screen's skill button, placed at `at` under `root`: a picture drop-down whose
// button opens the list of super guns above it, one entry per super gun ("0", "1", ...) showing its
// picture. The button shows the picture of the gun chosen last. The screen binds the button and its
// drop-down by the button's row.
engine::ui::UiTransform& SuperGunDropDown(engine::ui::UiTransform& root, const kit::Placement& at);

}  // namespace content
