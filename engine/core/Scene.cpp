/*
 * Static front for scene handling that keeps no state of its own: each call forwards to the
 * current Runtime, so results belong to that instance and end with it.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

void Scenes::Register(std::string_view name, Builder builder) {
  Runtime::Get().RegisterScene(std::string(name), std::move(builder));
}
bool Scenes::Exists(std::string_view name) { return Runtime::Get().SceneExists(std::string(name)); }
// Queued rather than run here; loads happen before the frame's EndOfFrame systems.
void Scenes::Load(std::string_view name, LoadMode mode) { Runtime::Get().QueueSceneLoad(std::string(name), mode); }
std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name, LoadMode mode) {
  return Runtime::Get().StartBackgroundLoad(std::string(name), mode);
}
Scene* Scenes::Active() { return Runtime::Get().activeScene(); }
std::string Scenes::ActiveName() {
  Scene* s = Active();
  // No active scene gives an empty string, not an error.
  return s ? s->name() : std::string();
}
std::vector<Scene*> Scenes::Loaded() {
  std::vector<Scene*> out;
  // The Runtime keeps ownership, so these pointers dangle once their scene is unloaded.
  for (const auto& s : Runtime::Get().scenes()) out.push_back(s.get());
  return out;
}
bool Scenes::IsLoaded(std::string_view name) {
  // The persistent and template scenes are held outside this list and never match.
  for (const auto& s : Runtime::Get().scenes())
    if (s->name() == name) return true;
  return false;
}
// Keep the returned id; RemoveUnloadedListener needs it.
int Scenes::OnUnloaded(std::function<void(const std::string&)> listener) {
  return Runtime::Get().AddUnloadedListener(std::move(listener));
}
void Scenes::RemoveUnloadedListener(int id) { Runtime::Get().RemoveUnloadedListener(id); }
void Scenes::SetBackgroundLoadFrames(int frames) { Runtime::Get().backgroundLoadFrames = frames; }

}  // namespace engine
