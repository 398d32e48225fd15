#pragma once

namespace content {

// "demo", the home scene: the save manager (the record is saved whenever the app loses focus or
// quits here), the board and the home screen around it.
inline constexpr const char* kDemoSceneName = "demo";
void RegisterDemoScene();

}  // namespace content
