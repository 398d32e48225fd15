#pragma once

#include "engine/ui/UiTransform.h"

class ChangeNamePanel;

namespace content {

// The leaderboards ("ComPanels/RankPanel", layout "RankPanel": the three boards as tabs over
// recycled rows, the player's row, the name editor inside) and the side menu's empty board
// ("ComPanels/ChartsPanel", layout "ChartsPanel").
void RegisterRankPanelTemplates();

// The name and avatar editor (layout "NameEditor") over the whole of `parent`, hidden: the home
// screen carries one, the leaderboard panel another.
ChangeNamePanel& BuildNameEditor(engine::ui::UiTransform& parent);

}  // namespace content
