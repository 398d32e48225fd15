#pragma once

namespace content {

// The lucky wheel panel ("ComPanels/RotateWheelPanel") on the layout "LuckyWheel".
void RegisterLuckyWheelTemplate();

}  // namespace content
