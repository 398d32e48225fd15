#pragma once

// The player-level panel ("ComPanels/PlayerLevelPanel"): the new level on a gold star, the coin,
// diamond and board-space rows, the video button that doubles the reward and the collect button.
namespace content {

void RegisterPlayerLevelPanelTemplate();

}  // namespace content
