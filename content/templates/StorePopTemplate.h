#pragma once

namespace content {

// The buff-card offer ("ComPanels/StorePopPanel") on the layout "StorePop".
void RegisterStorePopTemplate();

}  // namespace content
