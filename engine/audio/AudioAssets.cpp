/*
 * Connects audio clips to the asset system by registering a loader for one path and a lister for a
 * folder, both working from the asset root.
 */
#include <algorithm>
#include <system_error>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Assets.h"

namespace engine {
namespace {

// Registered clips under the folder, and WAV files directly in it.
std::vector<std::string> ListClips(const std::string& folder) {
  std::vector<std::string> out = AudioClipRegistry::PathsIn(folder);
  const std::filesystem::path rel(folder);
  // An absolute folder, or one with a ".." component, skips the disk scan and lists registered
  // clips only.
  const bool safe = !rel.is_absolute() && std::none_of(rel.begin(), rel.end(), [](const auto& p) { return p == ".."; });
  std::error_code ec;
  if (safe)
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / rel, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".wav")
        out.push_back((rel / entry.path().stem()).generic_string());
  // Sorting puts equal paths side by side, which unique needs; a clip both registered and on disk
  // is then listed once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

void InstallAudioAssetProviders() {
  Assets::RegisterProvider<AudioClip>([](const std::string& path) { return LoadAudioClip(path, Assets::Root()); },
                                      ListClips);
}

}  // namespace engine
