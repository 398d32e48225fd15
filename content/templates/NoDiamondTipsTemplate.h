#pragma once

#include "content/kit/Layout.h"

namespace engine::ui {
class UiTransform;
}

namespace content {

// The diamond-shortage panel ("ComPanels/NoDiamondTipsPanel") on the layout "NoDiamondTips": the
// diamonds a video pays and its button.
void RegisterNoDiamondTipsTemplate();

// The panel's opener: a press on the home screen's diamond counter (its icon and figure, placed
// in `bar` by those two rows) opens the panel; a "+" on the icon says so.
void AddDiamondOffer(engine::ui::UiTransform& bar, const kit::Placement& icon, const kit::Placement& figure);

}  // namespace content
