#pragma once

namespace content {

// "LoadingScene": the loader with its percentage text and a random tip, centred on the
// home screen's backdrop.
inline constexpr const char* kLoadingSceneName = "LoadingScene";
void RegisterLoadingScene();

}  // namespace content
