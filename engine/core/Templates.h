#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Entity;

// Templates: entities built by registered functions, kept outside every scene. They run no
// hooks and no lookup or ray finds them; they are cloned into scenes.
class Templates {
 public:
  // The builder creates entities (they land in the template store) and returns the root.
  using Builder = std::function<Entity*()>;
  static void Register(std::string_view path, Builder builder);
  static bool Exists(std::string_view path);
  // Builds the template on first use. Null when nothing is registered under the path.
  static Entity* Get(std::string_view path);
  // Registered paths under a folder ("Folder/..."), ordered by name.
  static std::vector<std::string> PathsIn(std::string_view folder);
  static void UnregisterAll();
};

}  // namespace engine
