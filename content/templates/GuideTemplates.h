#pragma once

namespace content {

// The first-run guide's panel ("ComPanels/TutorialPanel") on the layout "Guide": one overlay per
// step, each a mask with its hole over the home screen's widget, a hint and a pointing finger;
// the step over the gun selection is drawn above the panels.
void RegisterGuideTemplates();

}  // namespace content
