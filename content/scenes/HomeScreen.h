#pragma once

#include <string>
#include <vector>

class ComposeGameController;
class ComposeUIManager;

namespace engine::ui {
class UiTransform;
}

namespace content {

// The home screen of "demo" around the board, on the 1080x1920 reference screen: the status bar
// (coins, income per second, diamonds, player level and experience bar), the gun display "CarBg",
// the speed button, the side menu frame, the buy button, the recycle button "RecycleButton", the
// mode buttons, the drag picture and the effect layers, the stamina meter and the notices.
// Call after the board is built (the controller and the gun layer exist).
ComposeUIManager& BuildHomeScreen(engine::ui::UiTransform& canvas, ComposeGameController& controller);

// The templates the home screen clones (the stamina meter, the notices); called at registration.
void RegisterHomeScreenTemplates();

// The panels the home screen may open as it becomes active (the guide, the level-up, the buff
// card, the rating, the video gift), whose pictures its first frames draw.
const std::vector<std::string>& HomeScreenStartPanels();

}  // namespace content
