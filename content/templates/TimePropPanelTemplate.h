#pragma once

// The time-item panel ("ComPanels/TimePropPanel"): three rows, each a time of income for diamonds.
namespace content {

void RegisterTimePropPanelTemplate();

}  // namespace content
