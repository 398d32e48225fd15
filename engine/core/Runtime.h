#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Where engine modules plug into the frame (see docs/engine.md for the frame order).
enum class FramePhase {
  FixedStep,  // after the components' FixedStep hooks, once per fixed step
  Input,      // after the fixed steps, before Update
  Late,       // after Update, before AfterUpdate (routines, then tweens)
  Render,     // after AfterUpdate
  EndOfFrame  // after deferred destroys and scene loads
};

// Told about entities that stop being active or are destroyed (routines and timers end then).
class LifecycleListener {
 public:
  virtual ~LifecycleListener() = default;
  virtual void OnEntityDeactivated(Entity& /*entity*/) {}
  virtual void OnEntityDestroyed(Entity& /*entity*/) {}
  virtual void OnComponentDestroyed(Component& /*component*/) {}
};

// The engine's world: scenes, entities, the frame loop and application hooks. One exists at a
// time; tests make their own, and its destruction tears everything down.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static bool Exists();

  // Runs one frame of the given real length (seconds).
  void Step(float realDelta);
  void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
  // Steps frames until the simulated time has advanced by at least `seconds`.
  void StepSeconds(double seconds, float realDelta = 1.0f / 60.0f);

  // Application hooks.
  void SendFocus(bool focused);
  void SendPause(bool paused);
  // Quit hooks run first, then every entity is destroyed with its hooks.
  void Quit();
  bool quitting() const { return quitting_; }
  bool quitRequested() const { return quitRequested_; }
  // Asks the front end to end the run after this frame.
  void RequestQuit() { quitRequested_ = true; }

  TimeState& time() { return time_; }

  int AddSystem(FramePhase phase, int order, std::function<void()> fn);
  void RemoveSystem(int id);
  void AddLifecycleListener(LifecycleListener* listener);
  void RemoveLifecycleListener(LifecycleListener* listener);

  // Every live, non-template component in creation order (may hold nulls while iterating).
  const std::vector<Component*>& AllComponents() const { return all_; }
  Component* CopiedComponent(const Component& original, Entity& copyRoot) const;

  // Internals used by entities, components and scene loading.
  Scene* BuildTarget();
  Scene* templateScene() { return templates_.get(); }
  Scene* persistentScene() { return persistent_.get(); }
  Scene* activeScene() { return active_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  void RegisterEntity(std::unique_ptr<Entity> entity);
  void RegisterComponent(Component* component);
  void ActivateSubtree(Entity& root);
  void DeactivateSubtree(Entity& root, bool wasActive);
  void RunEnable(Component& c);
  void RunDisable(Component& c);
  void QueueDestroy(Entity* entity);
  void QueueDestroy(Component* component);
  void DestroyEntityNow(Entity* entity);
  void DestroyComponentNow(Component* component);
  Entity* CloneEntity(const Entity& original, Transform* parent, bool keepWorldPlacement, const Vector3* position,
                      const Quaternion* rotation);
  void MoveRootToScene(Entity& root, Scene* scene);

  // Scene loading.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  bool SceneExists(const std::string& name) const;
  void QueueSceneLoad(const std::string& name, LoadMode mode);
  std::shared_ptr<SceneLoad> StartBackgroundLoad(const std::string& name, LoadMode mode);
  int AddUnloadedListener(std::function<void(const std::string&)> listener);
  void RemoveUnloadedListener(int id);
  int backgroundLoadFrames = 3;

  // Templates.
  void RegisterTemplate(const std::string& path, std::function<Entity*()> builder);
  Entity* GetTemplate(const std::string& path);
  bool TemplateExists(const std::string& path) const;
  std::vector<std::string> TemplatePaths(const std::string& folder) const;
  void ClearTemplates();

  // A per-runtime engine service (routines, clock, random), made on first use and destroyed
  // after every entity, while the runtime still exists.
  template <class T>
  T& Service() {
    std::shared_ptr<void>& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Calls a hook, logging and containing an exception so the frame goes on.
  static void Guard(Component& c, const char* hook, const std::function<void()>& fn);

 private:
  struct System {
    int id;
    FramePhase phase;
    int order;
    std::shared_ptr<const std::function<void()>> fn;  // shared, so a running system outlives its removal
  };
  struct PendingLoad {
    std::string name;
    LoadMode mode;
  };

  void RunSystems(FramePhase phase);
  void RunFirstFrames();
  void RunPhase(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
  void EndOfFrame();
  void PerformLoad(const std::string& name, LoadMode mode);
  void UnloadScene(Scene* scene);
  void DestroyRootsOf(Scene& scene);
  void Compact();
  void DestroyAll();
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);
  void CollectSubtree(Entity& root, std::vector<Entity*>& out);

  TimeState time_;
  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Component*> all_, updates_, afterUpdates_, fixedSteps_;
  std::vector<Ref<Component>> firstFrameQueue_;
  std::vector<Ref<Entity>> destroyEntities_;
  std::vector<Ref<Component>> destroyComponents_;
  bool listsDirty_ = false;
  uint64_t nextOrder_ = 1;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::map<std::string, std::function<void()>> builders_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> unloadedListeners_;

  std::map<std::string, std::function<Entity*()>> templateBuilders_;
  std::map<std::string, Ref<Entity>> templateRoots_;
  bool buildingTemplate_ = false;

  std::vector<System> systems_;
  std::vector<int> systemScratch_;  // the ids of a phase being run, kept to allocate nothing a frame
  std::vector<LifecycleListener*> lifecycle_;
  int nextId_ = 1;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool tornDown_ = false;
  std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
