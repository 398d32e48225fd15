#pragma once

namespace content {

// The air-drop panel ("ComPanels/AirDropPanel") on the layout "AirDrop": a crate under its
// parachute, the gift drawn and the video button that gives it.
void RegisterAirDropPanelTemplate();

}  // namespace content
