/*
 * Lends out copies of templates and takes them back by switching them off. Each key's list in
 * `cache` holds the copies in use as well as the free ones, and the active flag alone tells them
 * apart. CreateObject asks FindFree first and clones only when nothing is free; CollectObject
 * makes an object free again. A scene unload reaches ClearAll through the listener set in
 * OnCreate.
 */
#include "foundation/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

void ObjectPool::OnCreate() {
  // A later pool replaces the instance.
  instance = this;
  if (!entity().transform().parent()) engine::KeepAcrossScenes(&entity());
  engine::Ref<ObjectPool> self(this);
  unloadListener_ = engine::Scenes::OnUnloaded([self](const std::string&) {
    if (ObjectPool* pool = self.Get()) pool->ClearAll();
  });
}

void ObjectPool::OnDestroyed() {
  // Zero means no listener is registered.
  if (unloadListener_) engine::Scenes::RemoveUnloadedListener(unloadListener_);
  unloadListener_ = 0;
  if (instance == this) instance = nullptr;
}

engine::Entity* ObjectPool::FindFree(const std::string& key) const {
  auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  // Objects destroyed elsewhere leave dead references in the list, which are passed over here.
  for (const auto& ref : it->second)
    if (engine::Entity* e = ref.Get(); e && !e->activeSelf()) return e;
  return nullptr;
}

engine::Entity* ObjectPool::MakeCopy(const std::string& key, engine::Entity* prefab, engine::Transform* parent) {
  if (!prefab) {
    engine::Log::Error("ObjectPool: no template to copy for the key \"" + key + "\"");
    return nullptr;
  }
  engine::Entity* copy = engine::Clone(*prefab, parent, true);
  if (copy) cache[key].push_back(copy);
  return copy;
}

engine::Entity* ObjectPool::CreateObject(const std::string& key, engine::Entity* prefab,
                                         const engine::Vector3& position, const engine::Quaternion& rotation) {
  bool isnew = false;
  return CreateObject(key, prefab, position, rotation, isnew);
}

engine::Entity* ObjectPool::CreateObject(const std::string& key, engine::Entity* prefab,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         bool& isnew) {
  isnew = false;
  engine::Entity* go = FindFree(key);
  // A reused object needs no template, so a null `prefab` is an error only when nothing is free.
  if (go) {
    go->transform().SetPositionAndRotation(position, rotation);
  } else {
    if (!prefab) {
      engine::Log::Error("ObjectPool: no template to copy for the key \"" + key + "\"");
      return nullptr;
    }
    go = engine::Clone(*prefab, position, rotation);
    if (!go) return nullptr;
    engine::GameLog::Info("实例化物体数量：" + std::to_string(i));
    // Counts the clones made by this overload only, and is logged before the increment: the first
    // clone logs 0.
    ++i;
    cache[key].push_back(go);
    isnew = true;
  }
  // Activated last, so whatever runs on activation finds the object already in place.
  go->SetActive(true);
  return go;
}

engine::Entity* ObjectPool::CreateObject(const std::string& key, engine::Entity* prefab, float time) {
  // A reused object comes back inactive. The caller must activate it before asking for the key
  // again, or FindFree will hand out the same one.
  engine::Entity* go = FindFree(key);
  if (!go) go = MakeCopy(key, prefab, nullptr);
  if (go) CollectObject(go, time);
  return go;
}

engine::Entity* ObjectPool::CreateObject(const std::string& key, engine::Entity* prefab, engine::Transform* parent,
                                         float time) {
  engine::Entity* go = FindFree(key);
  if (!go) go = MakeCopy(key, prefab, parent);
  // With 0 the object stays out until someone collects it explicitly.
  if (go && time != 0) CollectObject(go, time);
  return go;
}

void ObjectPool::PreLoad(const std::string& key, engine::Entity* prefab, int count) {
  if (!prefab) return;
  // Creates the key even when `count` is 0 or less, so KeyCount then includes an empty list.
  auto& list = cache[key];
  for (int n = 0; n < count; ++n) {
    engine::Entity* copy = engine::Clone(*prefab);
    if (!copy) continue;
    copy->SetActive(false);
    list.push_back(copy);
  }
}

engine::Routine ObjectPool::CollectAfter(engine::Ref<engine::Entity> go, float time) {
  co_await engine::Wait::Seconds(time);
  if (engine::Entity* e = go.Get()) CollectObject(e);
}

void ObjectPool::CollectObject(engine::Entity* go, float time) {
  engine::Ref<engine::Entity> ref(go);
  StartRoutine([this, ref, time] { return CollectAfter(ref, time); });
}

void ObjectPool::CollectObject(engine::Entity* go) {
  // Null is accepted, so the version that takes a key can pass on dead references unchecked.
  if (!go || go->isDestroyed()) return;
  // Detached so that destroying its former parent does not take the pooled object along.
  go->transform().SetParent(nullptr);
  go->SetActive(false);
}

void ObjectPool::CollectObject(const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return;
  // A copy, so an addition to the key during the collecting cannot invalidate the loop.
  const auto list = it->second;
  for (const auto& ref : list) CollectObject(ref.Get());
}

void ObjectPool::ClearAll() {
  // Over a copy: destroy hooks may take from the pool. Destroyed at once, so nothing pooled
  // outlives the scene change that triggered the clear.
  const auto keys = cache;
  for (const auto& [key, list] : keys) {
    for (const auto& ref : list)
      if (engine::Entity* e = ref.Get()) engine::DestroyNow(e);
    cache.erase(key);
  }
}

// Gives free and used objects alike and leaves out destroyed ones, so the result can be shorter
// than the stored list.
std::vector<engine::Entity*> ObjectPool::ObjectsOf(const std::string& key) const {
  std::vector<engine::Entity*> out;
  auto it = cache.find(key);
  if (it == cache.end()) return out;
  for (const auto& ref : it->second)
    if (engine::Entity* e = ref.Get()) out.push_back(e);
  return out;
}
