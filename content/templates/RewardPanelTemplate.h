#pragma once

class ComposeGameController;
namespace engine::ui {
class UiTransform;
}

// The reward fly-in panel ("ComPanels/RewardPanel") and the bursts that play where the coins and
// diamonds land.
namespace content {

void RegisterRewardPanelTemplate();
// In "demo", after the home screen: the controller's landing targets (the status bar's coin and
// diamond icons) and its two landing bursts.
void PlaceRewardEffects(engine::ui::UiTransform& canvas, ComposeGameController& controller);

}  // namespace content
