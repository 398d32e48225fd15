#pragma once

namespace content {

// The offline-income panel ("ComPanels/OfflinePanel") on the layout "OfflinePanel": the amount
// under a coin, the collect button and the video button for three times as much.
void RegisterOfflinePanelTemplate();

}  // namespace content
