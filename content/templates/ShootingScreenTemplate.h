#pragma once

namespace content {

// The shooting screen "UI/MainUI": a full-screen panel with the level badges and wave progress,
// scores, diamonds, the hint line, the player's hit-point cells, the target's bar, the aim cross
// with its fire mark, the scope, the rally and arena tips, the gun-change and super-gun buttons
// and the settings switch. Only the buttons take the pointer; taps elsewhere go to the level's
// touch surface under it. Registers the screen's pop-ups too (RegisterShootingPopups).
void RegisterShootingScreen();

// The screen's pop-ups: the praise word "UI/EncouragePanel", the floating numbers "UI/LoseHp",
// and the trial-gun offer "ComPanels/SamplePanel".
void RegisterShootingPopups();

}  // namespace content
