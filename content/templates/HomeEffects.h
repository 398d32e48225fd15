#pragma once

class ComposeGameController;
namespace engine::ui {
class UiTransform;
}

// The home screen's particle effects, drawn on its canvases: the income boost's coin rain, the
// lucky wheel's sparkle and the merge's experience orb.
namespace content {

inline constexpr const char* kAddExpTemplate = "Particles/AddExp";

// The experience orb a merge sends to the player-level text.
void RegisterHomeEffects();
// The coin rain over the board and the wheel's sparkle over every panel, hidden until shown.
void PlaceHomeEffects(engine::ui::UiTransform& canvas, ComposeGameController& controller);

}  // namespace content
