/*
 * Keeps one process-wide map of functions and runs them in key order on each entity given to Fill.
 */
#include "engine/core/DumpFields.h"

#include <map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Built on first call, so static initialisers elsewhere can register.
std::map<std::string, DumpFields::Fn>& Registry() {
  static std::map<std::string, DumpFields::Fn> registry;
  return registry;
}
}  // namespace

void DumpFields::Register(const std::string& key, Fn fn) { Registry()[key] = std::move(fn); }

void DumpFields::Fill(const Entity& entity, nlohmann::json& out) {
  for (auto& [key, fn] : Registry()) fn(entity, out);
}

}  // namespace engine
