#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

struct SDL_RWops;

namespace engine {

// A text or data file under the assets folder.
struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // asset path without extension, as the game loads it
  std::string text;
};

// Loads assets by path. Each asset type has a provider: text assets come from files under the
// assets folder; modules register providers for their own types (pictures, clips, templates).
// A miss gives null and one error line.
class Assets {
 public:
  template <class T>
  using Provider = std::function<std::shared_ptr<T>(const std::string& path)>;
  // The asset paths in a folder, for LoadAll.
  using Lister = std::function<std::vector<std::string>(const std::string& folder)>;

  template <class T>
  static void RegisterProvider(Provider<T> load, Lister list = {}) {
    Entry& entry = Registry()[std::type_index(typeid(T))];
    entry.load = [load](const std::string& path) -> std::shared_ptr<void> { return load(path); };
    entry.list = std::move(list);
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), std::string(path), DisplayName<T>()));
  }

  // Every asset of the type in the folder, ordered by name.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : LoadAllErased(std::type_index(typeid(T)), std::string(folder), DisplayName<T>()))
      out.push_back(std::static_pointer_cast<T>(p));
    return out;
  }

  // The assets folder: the one SetRoot named, the source tree's, one beside the binary (SDL's
  // base path: an Apple bundle's resources) or under the working folder. Empty on Android: the
  // app package's asset folder, whose files SDL reads by their relative names.
  static std::filesystem::path Root();
  static void SetRoot(const std::filesystem::path& root);
  // The name SDL opens an asset file by: under Root(), or the relative path itself.
  static std::string FileName(const std::string& path);
  // An asset file's bytes (a path relative to the assets folder that stays inside it), read
  // through SDL's file reading, so a phone's app package serves them as a folder does; nullopt
  // when it is missing or cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);
  // What opens a file name for ReadFile; empty: SDL_RWFromFile. A test hands in a package.
  using Opener = std::function<SDL_RWops*(const std::string& fileName)>;
  static void SetOpener(Opener opener);

 private:
  struct Entry {
    std::function<std::shared_ptr<void>(const std::string&)> load;
    Lister list;
  };
  static std::map<std::type_index, Entry>& Registry();
  static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path, const std::string& typeName);
  static std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, const std::string& folder,
                                                          const std::string& typeName);
  template <class T>
  static std::string DisplayName() {
    return detail::Demangle(typeid(T).name());
  }
};

}  // namespace engine
