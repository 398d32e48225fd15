/*
 * Keeps clips in one process-wide ordered map from path to entry, where an entry holds either a
 * finished clip or the function that will make it. Get turns the second into the first on demand.
 * LoadAudioClip asks Get before it goes to disk and registers what it read, so the next call with
 * that path is answered from memory. The map has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/audio/AudioClipRegistry.h"

#include <system_error>
#include <utility>

namespace engine {
namespace {

// A registered clip, or the function that makes it on first use.
struct Entry {
  std::shared_ptr<AudioClip> clip;
  std::function<std::shared_ptr<AudioClip>()> make;
};

// Built on the first call, so a static initialiser elsewhere can register clips whatever the
// initialisation order. std::less<> lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Map() {
  static std::map<std::string, Entry, std::less<>> map;
  return map;
}

}  // namespace

void AudioClipRegistry::Register(std::string_view path, std::shared_ptr<AudioClip> clip) {
  Map()[std::string(path)] = Entry{std::move(clip), {}};
}

void AudioClipRegistry::RegisterMaker(std::string_view path, std::function<std::shared_ptr<AudioClip>()> make) {
  Map()[std::string(path)] = Entry{nullptr, std::move(make)};
}

std::shared_ptr<AudioClip> AudioClipRegistry::Get(std::string_view path) {
  auto it = Map().find(path);
  if (it == Map().end()) return nullptr;
  Entry& entry = it->second;
  // The maker is moved out before it runs, so it runs at most once: when it returns null, later
  // calls return null too instead of trying again.
  if (!entry.clip && entry.make) entry.clip = std::exchange(entry.make, nullptr)();
  return entry.clip;
}

bool AudioClipRegistry::Contains(std::string_view path) { return Map().find(path) != Map().end(); }

bool AudioClipRegistry::Remove(std::string_view path) {
  auto it = Map().find(path);
  if (it == Map().end()) return false;
  Map().erase(it);
  return true;
}

std::vector<std::string> AudioClipRegistry::PathsIn(std::string_view folder) {
  std::string prefix(folder);
  // The slash keeps "sfx" from matching "sfx2/hit". An empty folder stays empty and so lists every
  // path.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (auto it = Map().lower_bound(prefix); it != Map().end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

void AudioClipRegistry::Clear() { Map().clear(); }

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, const std::filesystem::path& root) {
  if (auto clip = AudioClipRegistry::Get(path)) return clip;
  const std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) return nullptr;
  // Compared part by part: "a/../b" is refused, while a name such as "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return nullptr;
  // The suffix is appended, not swapped in, so "v1.2" looks for "v1.2.wav".
  const std::filesystem::path file = root / (path + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto clip = AudioClip::LoadWav(file);
  if (clip) {
    clip->SetName(rel.filename().string());
    AudioClipRegistry::Register(path, clip);
  }
  return clip;
}

}  // namespace engine
