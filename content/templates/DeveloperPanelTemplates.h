#pragma once

namespace content {

// The testers' panels: the back door ("ComPanels/BackDoorPanel", layout "BackDoorPanel") behind
// its password overlay, the level set-up ("ComPanels/ConfigPanel", layout "ConfigPanel") with its
// gun grid and drop-downs, and the frame-rate canvas the back door makes on demand
// ("ComResources/SimpleMainCanvas": its text, hidden, carries the frame-rate counter).
void RegisterDeveloperPanelTemplates();

}  // namespace content
