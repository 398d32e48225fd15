#pragma once

namespace content {

// The sign-in panel ("ComPanels/SignInPanel") on the layout "SignInPanel": the seven days with
// their diamonds in a grid, the frame on the day to take and the tick over the days taken, the
// sign-in and double-by-video buttons, and the welcome line once today's is taken.
void RegisterSignInPanelTemplate();

}  // namespace content
