#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Entity;

// Modules add their fields to the runner's `dump` of each active entity (the UI adds its
// rectangle, alpha, texts; the renderer its materials), without the runner knowing them.
class DumpFields {
 public:
  using Fn = std::function<void(const Entity&, nlohmann::json&)>;
  // Registering again under the same key replaces the earlier function.
  static void Register(const std::string& key, Fn fn);
  static void Fill(const Entity& entity, nlohmann::json& out);
};

}  // namespace engine
