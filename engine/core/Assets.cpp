#include "engine/core/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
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

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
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
  const fs::path root = Assets::Root();
  for (const char* ext : {".json", ".txt", ""}) {
    const fs::path file = root / (path + ext);
    if (!IsFile(file)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    auto asset = std::make_shared<TextAsset>();
    // Read whole into the asset's text: no stream copy of the largest tables.
    std::error_code sizeError;
    const auto size = fs::file_size(file, sizeError);
    if (!sizeError) {
      asset->text.resize(static_cast<size_t>(size));
      in.read(asset->text.data(), static_cast<std::streamsize>(size));
      asset->text.resize(static_cast<size_t>(in.gcount()));
    }
    if (sizeError || in.peek() != std::char_traits<char>::eof()) {
      in.clear();
      std::ostringstream rest;
      rest << in.rdbuf();
      asset->text += rest.str();
    }
    asset->path = StripExtension(path);
    asset->name = fs::path(asset->path).filename().string();
    return asset;
  }
  return nullptr;
}

std::vector<std::string> ListText(const std::string& folder) {
  std::vector<std::string> out;
  if (!folder.empty() && !SafeRelative(folder)) return out;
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
  std::vector<fs::path> candidates;
#ifdef ZARNOK_SOURCE_DIR
  // The first choice, looked at before the others are worked out (every asset load asks).
  if (fs::path source = fs::path(ZARNOK_SOURCE_DIR) / "assets"; IsDir(source)) return source;
#endif
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path() / "assets");
  candidates.push_back(fs::current_path(ec) / "assets");
  for (const fs::path& p : candidates)
    if (IsDir(p)) return p;
  return "assets";
}

void Assets::SetRoot(const fs::path& root) { ExplicitRoot() = root; }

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
