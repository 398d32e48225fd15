#pragma once

// The end-of-level panels of the shooting scenes, "UI/LevelUpGiveCoinPanel" (the result) and
// "UI/TryAgainUI" (the defeat), placed by the layout table "Layouts/ResultPanels".
namespace content {

void RegisterResultPanels();

}  // namespace content
