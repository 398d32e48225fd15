#pragma once

#include "engine/ui/UiTransform.h"

namespace content {

// The shooting screen's fever counter and total, fever hint, white and red flashes, the banner
// before the last wave, the rally and arena tips with their start buttons, the start count-down
// and the arena clock. Only the two start buttons take the pointer. The screen binds them by row.
void FeverAndArenaWidgets(engine::ui::UiTransform& root);

// The floating damage and bomb number the screen makes on first use; and the runner's dump
// field "fever" (light, sky, gun volume, the fever counters, the arena clock and lanes).
void RegisterFeverTemplates();

}  // namespace content
