#pragma once

#include "panels/ConfigPanel.h"

// The sniper prototype's scene: a camera rig with four guns (iron sight, cross sight, double
// scope, shotgun; keys 1 to 4), targets that are blown apart, break, fall over or shrug the hit
// off, a touch panel (press to raise the scope, drag to aim, release to fire), N to run to the
// next position and L to open or close the gun list. A board shows the phase, the field of view
// of the zoomed camera, the sight, the time scale and the targets down, and a timeline each change
// of phase, sight, time scale or targets down with the field of view at that moment.
namespace content::sniper_scene {

// The developer panel's sniper button loads it.
inline constexpr const char* kScene = ConfigPanel::kSniperScene;

void Register();

}  // namespace content::sniper_scene
