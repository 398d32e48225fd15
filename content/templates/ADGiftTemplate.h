#pragma once

namespace content {

// The daily video gifts ("ComPanels/ADGiftPanel") on the layout "ADGift".
void RegisterADGiftTemplate();

}  // namespace content
