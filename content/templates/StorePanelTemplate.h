#pragma once

// The store ("ComPanels/StorePanel"): the weapons and privileges tabs, each a scrolled list with
// its row template.
namespace content {

void RegisterStorePanelTemplate();

}  // namespace content
