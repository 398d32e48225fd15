#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets of one type made in memory (generated art, controllers), kept by asset path for the
// whole process. Content registers them at start-up; Assets::Load finds them through the
// providers (InstallRenderAssetProviders).
template <class T>
class AssetRegistry {
 public:
  // Registering a path again replaces its asset.
  static void Register(std::string_view path, std::shared_ptr<T> asset) { Map()[std::string(path)] = std::move(asset); }
  static std::shared_ptr<T> Get(std::string_view path) {
    auto it = Map().find(path);
    return it == Map().end() ? nullptr : it->second;
  }
  static bool Contains(std::string_view path) { return Map().find(path) != Map().end(); }
  static bool Remove(std::string_view path) {
    auto it = Map().find(path);
    if (it == Map().end()) return false;
    Map().erase(it);
    return true;
  }
  // Paths under "folder/" (any depth), ordered by name.
  static std::vector<std::string> PathsIn(std::string_view folder) {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto it = Map().lower_bound(prefix); it != Map().end() && it->first.starts_with(prefix); ++it)
      out.push_back(it->first);
    return out;
  }
  static size_t Count() { return Map().size(); }
  static void Clear() { Map().clear(); }

 private:
  static std::map<std::string, std::shared_ptr<T>, std::less<>>& Map() {
    static std::map<std::string, std::shared_ptr<T>, std::less<>> map;
    return map;
  }
};

}  // namespace engine
