/*
 * Builds a JSON snapshot of the running engine and writes it out as text. Build reads scene names
 * and clock values, then walks each root depth first through AddEntity, where the functions
 * registered with DumpFields extend each item. The persistent scene's roots follow those of the
 * loaded scenes.
 */
#include "engine/core/Dump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
void AddEntity(const Entity& e, const std::string& scene, nlohmann::json& list) {
  // An inactive entity ends the walk here, so its whole subtree is left out.
  if (!e.activeInHierarchy()) return;
  const Vector3 s = e.transform().lossyScale();
  nlohmann::json item = {{"path", e.Path()}, {"scene", scene}, {"tag", e.tag()}, {"scale", {s.x, s.y, s.z}}};
  DumpFields::Fill(e, item);
  list.push_back(std::move(item));
  for (Transform* child : e.transform().children()) AddEntity(child->entity(), scene, list);
}
}  // namespace

nlohmann::json Dump::Build() {
  Runtime& rt = Runtime::Get();
  nlohmann::json out;
  out["scenes"] = nlohmann::json::array();
  for (const auto& scene : rt.scenes()) out["scenes"].push_back(scene->name());
  out["activeScene"] = rt.activeScene() ? rt.activeScene()->name() : std::string();
  out["timeScale"] = Time::timeScale();
  out["frame"] = Time::frameCount();
  out["time"] = Time::time();
  out["realTime"] = Time::realTime();
  out["now"] = Clock::NowIso();
  nlohmann::json entities = nlohmann::json::array();
  for (const auto& scene : rt.scenes())
    for (Entity* root : scene->roots()) AddEntity(*root, scene->name(), entities);
  for (Entity* root : rt.persistentScene()->roots()) AddEntity(*root, rt.persistentScene()->name(), entities);
  out["entities"] = std::move(entities);
  return out;
}

bool Dump::Write(const std::string& file) {
  // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the default
  // handler would throw.
  const std::string text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
  if (outFile) outFile << text << '\n';
  // Tested after the insertion, so one branch handles both a failed open and a failed insertion.
  if (!outFile) {
    Log::Error("dump: cannot write " + file);
    return false;
  }
  return true;
}

}  // namespace engine
