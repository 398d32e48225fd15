#pragma once

namespace content {

// The gun selection panels: the home screen's (panel list "ComPanels/SelectPanel") and the
// shooting level's ("GunSelect/SelectPanel_InFight", pushed by the shooting screen under its
// canvas), on the layout "GunSelect".
void RegisterGunSelectTemplates();

// The path of the in-fight template.
inline constexpr const char* kSelectInFightTemplate = "GunSelect/SelectPanel_InFight";

}  // namespace content
