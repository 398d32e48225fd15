#pragma once

namespace content {

// The shooting screen "UI/MainUI": a full-screen panel with the level title, the player's
// hit-point cells, the target's hit-point bar, the aim cross and a blood flash, none of which
// takes the pointer (taps go to the level's touch surface under it).
void RegisterShootingScreen();

}  // namespace content
