#include "engine/core/Assets.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
fs::path& ExplicitRoot() {
  static fs::path root;
  return root;
}

Assets::Opener& CurrentOpener() {
  static Assets::Opener opener;
  return opener;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Asset paths never leave the root: no absolute paths and no "..".
bool SafeRelative(const std::string& path) {
  if (path.empty()) return false;
  const fs::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::string StripExtension(const std::string& path) {
  const fs::path p(path);
  return p.has_extension() && (p.extension() == ".json" || p.extension() == ".txt")
             ? (p.parent_path() / p.stem()).generic_string()
             : path;
}

std::shared_ptr<TextAsset> LoadText(const std::string& path) {
  if (!SafeRelative(path)) return nullptr;
  for (const char* ext : {".json", ".txt", ""}) {
    auto text = Assets::ReadFile(path + ext);
    if (!text) continue;
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(*text);
    asset->path = StripExtension(path);
    asset->name = fs::path(asset->path).filename().string();
    return asset;
  }
  return nullptr;
}

std::vector<std::string> ListText(const std::string& folder) {
  std::vector<std::string> out;
  if (!folder.empty() && !SafeRelative(folder)) return out;
  // An app package's folders cannot be listed: only its named files are found.
  if (Assets::Root().empty()) return out;
  const fs::path dir = Assets::Root() / folder;
  if (!IsDir(dir)) return out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const fs::path name = entry.path().filename();
    if (name.extension() != ".json" && name.extension() != ".txt") continue;
    out.push_back((fs::path(folder) / name.stem()).generic_string());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::shared_ptr<Entity> LoadTemplate(const std::string& path) {
  if (!Runtime::Exists()) return nullptr;
  Entity* root = Templates::Get(path);
  // Templates are owned by the runtime's template store: the pointer does not own.
  return root ? std::shared_ptr<Entity>(std::shared_ptr<Entity>(), root) : nullptr;
}

std::vector<std::string> ListTemplates(const std::string& folder) {
  return Runtime::Exists() ? Templates::PathsIn(folder) : std::vector<std::string>{};
}
}  // namespace

std::map<std::type_index, Assets::Entry>& Assets::Registry() {
  static std::map<std::type_index, Entry> registry = [] {
    std::map<std::type_index, Entry> r;
    r[std::type_index(typeid(TextAsset))] =
        Entry{[](const std::string& path) -> std::shared_ptr<void> { return LoadText(path); }, ListText};
    r[std::type_index(typeid(Entity))] =
        Entry{[](const std::string& path) -> std::shared_ptr<void> { return LoadTemplate(path); }, ListTemplates};
    return r;
  }();
  return registry;
}

fs::path Assets::Root() {
  if (!ExplicitRoot().empty()) return ExplicitRoot();
#ifdef ZARNOK_SOURCE_DIR
  // The first choice, looked at before the others are worked out (every asset load asks).
  if (fs::path source = fs::path(ZARNOK_SOURCE_DIR) / "assets"; IsDir(source)) return source;
#endif
#ifdef __ANDROID__
  return {};  // the app package's own asset folder, which SDL reads by relative names
#else
  std::vector<fs::path> candidates;
  // Beside the binary (an Apple bundle's resources), then under the working folder.
  if (char* base = SDL_GetBasePath()) {
    candidates.push_back(fs::path(base) / "assets");
    SDL_free(base);
  }
  std::error_code ec;
  candidates.push_back(fs::current_path(ec) / "assets");
  for (const fs::path& p : candidates)
    if (IsDir(p)) return p;
  return "assets";
#endif
}

void Assets::SetRoot(const fs::path& root) { ExplicitRoot() = root; }

std::string Assets::FileName(const std::string& path) {
  const fs::path root = Root();
  return root.empty() ? path : (root / path).string();
}

void Assets::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

std::optional<std::string> Assets::ReadFile(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  const fs::path root = Root();
  const std::string name = root.empty() ? path : (root / path).string();
  // A folder opens as a file on some systems, and its "size" is no size.
  if (!root.empty() && IsDir(name)) return std::nullopt;
  SDL_RWops* in = CurrentOpener() ? CurrentOpener()(name) : SDL_RWFromFile(name.c_str(), "rb");
  if (!in) return std::nullopt;
  std::string text;
  // Read whole into the text: no stream copy of the largest tables; a stream of unknown size (or
  // one that grew) is read on in blocks.
  if (const Sint64 size = SDL_RWsize(in); size > 0) {
    text.resize(static_cast<size_t>(size));
    text.resize(SDL_RWread(in, text.data(), 1, text.size()));
  }
  char block[4096];
  for (size_t got; (got = SDL_RWread(in, block, 1, sizeof block)) > 0;) text.append(block, got);
  SDL_RWclose(in);
  return text;
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, const std::string& path, const std::string& typeName) {
  auto it = Registry().find(type);
  if (it == Registry().end() || !it->second.load) {
    Log::Error("No asset provider for " + typeName + "; cannot load '" + path + "'");
    return nullptr;
  }
  std::shared_ptr<void> asset;
  try {
    asset = it->second.load(path);
  } catch (const std::exception& e) {
    Log::Error("Asset '" + path + "' (" + typeName + ") could not be loaded: " + e.what());
    return nullptr;
  }
  if (!asset) Log::Error("Asset '" + path + "' (" + typeName + ") not found");
  return asset;
}

std::vector<std::shared_ptr<void>> Assets::LoadAllErased(std::type_index type, const std::string& folder,
                                                         const std::string& typeName) {
  std::vector<std::shared_ptr<void>> out;
  auto it = Registry().find(type);
  if (it == Registry().end() || !it->second.list) {
    Log::Error("No asset provider lists " + typeName + "; cannot load the folder '" + folder + "'");
    return out;
  }
  // Ordered by file name, each name worked out once rather than at every comparison.
  std::vector<std::pair<std::string, std::string>> named;
  for (std::string& path : it->second.list(folder)) {
    std::string name = fs::path(path).filename().string();
    named.emplace_back(std::move(name), std::move(path));
  }
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.reserve(named.size());
  for (const auto& [name, path] : named)
    if (auto asset = LoadErased(type, path, typeName)) out.push_back(std::move(asset));
  return out;
}

}  // namespace engine
