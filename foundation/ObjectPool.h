#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Reusable copies of templates, grouped under a caller's key. An object is free while its own
// active flag is off. The pool survives scene changes but destroys everything it holds whenever
// any scene is unloaded.
class ObjectPool : public engine::Component {
 public:
  static ObjectPool* Instance() { return instance.Get(); }

  // First free object of the key moved there, else a new copy made there; activated.
  engine::Entity* CreateObject(const std::string& key, engine::Entity* prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation);
  engine::Entity* CreateObject(const std::string& key, engine::Entity* prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation, bool& isnew);
  // First free object of the key, else a copy with the template's own placement; NOT activated.
  // A collect after `time` seconds is always started.
  engine::Entity* CreateObject(const std::string& key, engine::Entity* prefab, float time);
  // As above; a new copy is attached to `parent` (world placement kept), a reused one keeps its
  // parent. A collect is started only when `time` is not 0.
  engine::Entity* CreateObject(const std::string& key, engine::Entity* prefab, engine::Transform* parent, float time);

  // `count` inactive copies added to the key; nothing without a template.
  void PreLoad(const std::string& key, engine::Entity* prefab, int count);

  // Collects after `time` seconds of game time (an object destroyed meanwhile is skipped).
  void CollectObject(engine::Entity* go, float time);
  // Detaches the object to its scene's root and deactivates it, which makes it free.
  void CollectObject(engine::Entity* go);
  // Every object of the key at once.
  void CollectObject(const std::string& key);

  // Destroys every object of every key and removes the keys.
  void ClearAll();

  // The objects of a key in the order they were added (empty for an unknown key).
  std::vector<engine::Entity*> ObjectsOf(const std::string& key) const;
  size_t KeyCount() const { return cache.size(); }

  void OnCreate() override;
  void OnDestroyed() override;

  static inline engine::Ref<ObjectPool> instance;

  std::map<std::string, std::vector<engine::Ref<engine::Entity>>> cache;
  int i = 0;

 private:
  engine::Entity* FindFree(const std::string& key) const;
  engine::Entity* MakeCopy(const std::string& key, engine::Entity* prefab, engine::Transform* parent);
  engine::Routine CollectAfter(engine::Ref<engine::Entity> go, float time);
  int unloadListener_ = 0;
};
