#pragma once

namespace content {

// The VIP panel ("ComPanels/VIPPanel") on the layout "VIPPanel": the current and next level on
// crown badges (the next one before a blinking glow), the progress bar toward it, the income,
// offline and diamond rows of both levels, and the video button.
void RegisterVIPPanelTemplate();

}  // namespace content
