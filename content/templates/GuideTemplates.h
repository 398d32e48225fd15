#pragma once

namespace content {

// The first-run guide's panel ("ComPanels/TutorialPanel") on the layout "Guide": one overlay per
// step, each a mask with its hole over the home screen's widget, a hint and a pointing finger,
// drawn above every panel (under the stamina bar and the notices).
void RegisterGuideTemplates();

}  // namespace content
