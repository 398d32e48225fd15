#pragma once

namespace content {

// "demo", the home scene: for now its backdrop with a title, and the save manager, so the record
// is saved whenever the app loses focus or quits here.
inline constexpr const char* kDemoSceneName = "demo";
void RegisterDemoScene();

}  // namespace content
