#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips made in memory (generated sound), kept by asset path for the whole process. Content
// registers them at start-up; Assets::Load finds them (InstallAudioAssetProviders).
class AudioClipRegistry {
 public:
  // Registering a path again replaces its clip.
  static void Register(std::string_view path, std::shared_ptr<AudioClip> clip);
  // Registers a clip made on first use: generated sound costs nothing until it is played.
  static void RegisterMaker(std::string_view path, std::function<std::shared_ptr<AudioClip>()> make);
  static std::shared_ptr<AudioClip> Get(std::string_view path);
  static bool Contains(std::string_view path);
  static bool Remove(std::string_view path);
  // Paths under "folder/" (any depth), ordered by name.
  static std::vector<std::string> PathsIn(std::string_view folder);
  static void Clear();
};

// Lets Assets::Load<AudioClip>(path) find a registered clip, or else a WAV file at
// "<assets root>/<path>.wav" (read once and kept in the registry). Paths that leave the assets
// folder ("..", absolute) are refused. Called once by the front end.
void InstallAudioAssetProviders();
// The same lookup without the Assets service (for tests and tools).
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, const std::filesystem::path& root);

}  // namespace engine
