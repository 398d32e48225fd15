#pragma once

class ComposeGameController;
namespace engine::ui {
class UiTransform;
}

// The board's gift boxes ("ComResources/2DPrefabs/Box1".."Box4", the fourth an ad box) and its
// three pop-ups ("ComPanels/LevelUpPanel", "ComPanels/UnlockPanel", "ComPanels/GiftBoxPanel").
namespace content {

void RegisterBoardPopupTemplates();
// In "demo", after the home screen: the box-opening effect, the pop-up layer "PopUpWindows" on
// top of everything, and the controller's panel list filled with every panel template.
void PlaceBoardPopups(engine::ui::UiTransform& canvas, ComposeGameController& controller);

}  // namespace content
