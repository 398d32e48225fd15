#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Assets.h"

namespace engine {

void InstallAudioAssetProviders() {
  Assets::RegisterProvider<AudioClip>([](const std::string& path) { return LoadAudioClip(path, Assets::Root()); },
                                      [](const std::string& folder) { return AudioClipRegistry::PathsIn(folder); });
}

}  // namespace engine
