#pragma once

namespace content {

// The settings ("ComPanels/SettingPanel", layout "SettingPanel"): the sound and vibration
// switches and the version line, over the hidden button of the back door.
void RegisterSettingPanelTemplate();

}  // namespace content
