#pragma once

// The missions panel ("ComPanels/MissionPanel"): the daily tab's two missions and the achievement
// tab's stoppable scrolled list with its row template.
namespace content {

void RegisterMissionPanelTemplate();

}  // namespace content
