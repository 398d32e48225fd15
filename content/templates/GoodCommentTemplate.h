#pragma once

namespace content {

// The rating panel ("ComPanels/GoodCommentPanel") on the layout "GoodComment".
void RegisterGoodCommentTemplate();

}  // namespace content
