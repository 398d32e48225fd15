/*
 * Offers free functions for destroying, cloning, finding and keeping entities. Destruction and
 * cloning go to the Runtime, while searches walk the active entities of each scene's tree. Destroy
 * calls ignore null.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

namespace engine {

void Destroy(Entity* entity) {
  if (entity) Runtime::Get().QueueDestroy(entity);
}
void Destroy(Component* component) {
  if (component) Runtime::Get().QueueDestroy(component);
}
void DestroyNow(Entity* entity) {
  if (entity) Runtime::Get().DestroyEntityNow(entity);
}
void DestroyNow(Component* component) {
  if (component) Runtime::Get().DestroyComponentNow(component);
}

Entity* Clone(const Entity& original, Transform* parent, bool keepWorldPlacement) {
  return Runtime::Get().CloneEntity(original, parent, keepWorldPlacement, nullptr, nullptr);
}

// The position and rotation are passed as pointers; the other overload passes null for both,
// meaning none were given.
Entity* Clone(const Entity& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Runtime::Get().CloneEntity(original, parent, false, &position, &rotation);
}

namespace {
// Depth first, parent before children, in sibling order. An inactive entity ends the search of its
// whole branch, as nothing below it can be active.
Entity* FindIn(Entity& e, std::string_view name) {
  if (!e.activeInHierarchy()) return nullptr;
  if (e.name() == name) return &e;
  for (Transform* child : e.transform().children())
    if (Entity* found = FindIn(child->entity(), name)) return found;
  return nullptr;
}
void CollectTag(Entity& e, std::string_view tag, std::vector<Entity*>& out) {
  if (!e.activeInHierarchy()) return;
  if (e.tag() == tag) out.push_back(&e);
  for (Transform* child : e.transform().children()) CollectTag(child->entity(), tag, out);
}
// The persistent scene comes last, so FindByName prefers a match in an ordinary scene. The
// pointers are borrowed from the Runtime, so the list is for immediate use.
std::vector<Scene*> LoadedWithPersistent() {
  Runtime& rt = Runtime::Get();
  std::vector<Scene*> scenes;
  for (const auto& s : rt.scenes()) scenes.push_back(s.get());
  scenes.push_back(rt.persistentScene());
  return scenes;
}
}  // namespace

Entity* FindByName(std::string_view name) {
  for (Scene* scene : LoadedWithPersistent())
    for (Entity* root : scene->roots())
      if (Entity* found = FindIn(*root, name)) return found;
  return nullptr;
}

std::vector<Entity*> FindAllWithTag(std::string_view tag) {
  std::vector<Entity*> out;
  for (Scene* scene : LoadedWithPersistent())
    for (Entity* root : scene->roots()) CollectTag(*root, tag, out);
  return out;
}

void KeepAcrossScenes(Entity* entity) {
  // Null and templates are ignored silently, while a nested entity is logged as an error, because
  // only roots can be moved between scenes.
  if (!entity || entity->isTemplate()) return;
  if (entity->transform().parent()) {
    Log::Error("KeepAcrossScenes: " + entity->Path() + " is not a root entity");
    return;
  }
  Runtime& rt = Runtime::Get();
  rt.MoveRootToScene(*entity, rt.persistentScene());
}

}  // namespace engine
