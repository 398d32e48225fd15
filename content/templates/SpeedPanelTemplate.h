#pragma once

namespace engine::ui {
class UiTransform;
}

// The speed panel ("ComPanels/SpeedPanel"): the boost's time left with its bar, the diamond and
// video buttons; and the swinging needle of the home screen's speed button.
namespace content {

void RegisterSpeedPanelTemplate();
// A needle on the speed button that swings for ever round the rim of its face, clear of the
// symbol and the caption.
void AddSpeedNeedle(engine::ui::UiTransform& button);

}  // namespace content
