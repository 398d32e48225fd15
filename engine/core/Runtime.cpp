/*
 * Drives the frame and owns the scenes, entities and templates. Step advances the clock and then
 * runs first-frame hooks, fixed steps, updates and the engine systems in a set order. QueueDestroy
 * and QueueSceneLoad only record requests, which EndOfFrame carries out. Destroyed objects lose
 * their handles and move to graveyard_, and Compact later takes them off the hook lists and frees
 * them. As hooks may create or destroy objects while a loop runs, the loops work on copies, weak
 * refs or ids. building_ decides which scene new entities join.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/CrashContext.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Wiring.h"

namespace engine {
namespace {
// At most one at a time; another may be made once this one has been destroyed.
Runtime* g_runtime = nullptr;

// A null what stands for something thrown that is not a std::exception.
void LogException(const std::string& where, const char* what) {
  Log::Error("Exception in " + where + ": " + (what ? what : "unknown exception"));
}

std::string Describe(Component& c, const char* hook) {
  return std::string(hook) + " of " + (c.entity().name()) + " (" + c.TypeName() + ")";
}
}  // namespace

Runtime::Runtime() {
  if (g_runtime) {
    std::fprintf(stderr, "fatal: a second engine Runtime was created\n");
    std::abort();
  }
  g_runtime = this;
  // This scene and the template store are kept outside scenes_, so a Replace load, which unloads
  // what scenes_ holds, leaves them alone.
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "Persistent";
  persistent_->persistent_ = true;
  templates_ = std::make_unique<Scene>();
  templates_->name_ = "Templates";
  templates_->templates_ = true;
  Input::Reset();
}

Runtime::~Runtime() {
  // Without an earlier Quit the objects are destroyed here, and OnQuit is not called.
  if (!tornDown_) {
    quitting_ = true;
    DestroyAll();
  }
  Compact();
  { auto services = std::move(services_); }  // before the runtime stops answering Get()
  graveyard_.clear();
  entities_.clear();
  Input::Reset();
  g_runtime = nullptr;
}

// Ends the process when there is no runtime; code that may run without one asks Exists first, as
// RoutineScheduler's destructor does.
Runtime& Runtime::Get() {
  if (!g_runtime) {
    std::fprintf(stderr, "fatal: no engine Runtime exists\n");
    std::abort();
  }
  return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

// Logs whatever the hook throws, with the hook, entity and type names, so that one failing
// component does not stop the caller's loop.
void Runtime::Guard(Component& c, const char* hook, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogException(Describe(c, hook), e.what());
  } catch (...) {
    LogException(Describe(c, hook), nullptr);
  }
}

// ---- frame loop ----

void Runtime::Step(float realDelta) {
  if (tornDown_) return;
  // The negated comparison also catches NaN. Negative, NaN and infinite deltas count as 0.
  if (!(realDelta >= 0.0f) || !std::isfinite(realDelta)) realDelta = 0.0f;
  TimeState& t = time_;
  t.unscaledDelta = std::min(realDelta, Time::kMaxDelta);
  t.delta = t.unscaledDelta * t.timeScale;
  t.time += t.delta;
  t.unscaledTime += t.unscaledDelta;
  // Takes the uncapped delta, so a long stall counts in full here but only up to kMaxDelta in
  // unscaledTime.
  t.realTime += realDelta;
  ++t.frameCount;
  CrashContext::SetFrame(t.frameCount);

  // Comes before the fixed steps and updates because RunPhase skips components that have not
  // started. A component enabled later in this frame gets its first frame in the next Step.
  RunFirstFrames();

  t.fixedAccumulator += t.delta;
  int steps = 0;
  const float frameDelta = t.delta;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
  // tolerance keeps rounding from pushing a due step into the next frame.
  while (t.fixedAccumulator + 1e-9 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
    t.inFixedStep = true;
    // Hooks and systems of the fixed step read the fixed length as their delta; the frame's own is
    // put back after each step.
    t.delta = Time::kFixedStep;
    RunPhase(fixedSteps_, &Component::FixedStep, "FixedStep");
    RunSystems(FramePhase::FixedStep);
    t.inFixedStep = false;
    t.delta = frameDelta;
    t.fixedAccumulator -= Time::kFixedStep;
    ++steps;
  }
  // Time still owed when the step limit was reached is dropped, so one slow frame does not load
  // the following ones with extra steps.
  if (t.fixedAccumulator >= Time::kFixedStep) t.fixedAccumulator = 0;
  // The tolerance in the loop can leave a tiny negative remainder.
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  RunSystems(FramePhase::Input);
  RunPhase(updates_, &Component::Update, "Update");
  // Routines and timers run here, after Update and before AfterUpdate.
  RunSystems(FramePhase::Late);
  RunPhase(afterUpdates_, &Component::AfterUpdate, "AfterUpdate");
  RunSystems(FramePhase::Render);
  // Destroys and scene loads take effect before the EndOfFrame systems, which therefore see the
  // result.
  EndOfFrame();
  RunSystems(FramePhase::EndOfFrame);
  CrashContext::SetScene(active_ ? std::string_view(active_->name()) : std::string_view());
}

void Runtime::StepFrames(int frames, float realDelta) {
  for (int i = 0; i < frames && !tornDown_; ++i) Step(realDelta);
}

void Runtime::StepSeconds(double seconds, float realDelta) {
  // The margin keeps rounding in the summed deltas from costing an extra frame: 1 second in steps
  // of 0.25 takes four.
  const double end = time_.realTime + seconds - 1e-9;
  while (time_.realTime < end && !tornDown_) Step(realDelta);
}

void Runtime::RunFirstFrames() {
  // Repeats until the queue is empty, so a component enabled by an OnFirstFrame hook gets its own
  // in the same frame.
  while (!firstFrameQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(firstFrameQueue_);
    std::vector<Component*> ready;
    for (const Ref<Component>& ref : batch)
      if (Component* c = ref.Get()) {
        // Cleared even if the component is skipped below, so RunEnable can queue it again when it
        // is next enabled.
        c->startQueued_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) ready.push_back(c);
      }
    // order_ rises with registration, so hooks of one batch run in the order the components were
    // registered.
    std::sort(ready.begin(), ready.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    std::vector<Ref<Component>> refs(ready.begin(), ready.end());
    for (const Ref<Component>& ref : refs) {
      Component* c = ref.Get();
      // Tested again because an earlier hook of the batch may have destroyed or disabled this
      // component.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      try {
        c->OnFirstFrame();
      } catch (const std::exception& e) {
        LogException(Describe(*c, "OnFirstFrame"), e.what());
      } catch (...) {
        LogException(Describe(*c, "OnFirstFrame"), nullptr);
      }
    }
  }
}

void Runtime::RunPhase(std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
  // The size is taken once and the list is indexed, because a hook may register components: growth
  // can move the list, and newcomers are left for a later pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || c->destroying_ || !c->started_ || !c->enabled_ || !c->entityActive_) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      LogException(Describe(*c, name), e.what());
    } catch (...) {
      LogException(Describe(*c, name), nullptr);
    }
  }
}

int Runtime::AddSystem(FramePhase phase, int order, std::function<void()> fn) {
  const int id = nextId_++;
  systems_.push_back(System{id, phase, order, std::make_shared<const std::function<void()>>(std::move(fn))});
  // A stable sort, so systems of equal phase and order run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}

void Runtime::RemoveSystem(int id) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
                 systems_.end());
}

void Runtime::RunSystems(FramePhase phase) {
  std::vector<int> run;
  run.swap(systemScratch_);
  run.clear();
  // Ids are copied before the first call, so a system added during the pass does not run in it.
  for (const System& s : systems_)
    if (s.phase == phase) run.push_back(s.id);
  for (const int id : run) {
    // A system may remove others while running: look each up again by id.
    auto it = std::find_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; });
    if (it == systems_.end()) continue;
    // Shared ownership keeps the function alive when a system removes itself while it runs.
    const std::shared_ptr<const std::function<void()>> fn = it->fn;
    try {
      (*fn)();
    } catch (const std::exception& e) {
      LogException("an engine system", e.what());
    } catch (...) {
      LogException("an engine system", nullptr);
    }
  }
  systemScratch_.swap(run);
}

void Runtime::AddLifecycleListener(LifecycleListener* listener) { lifecycle_.push_back(listener); }
void Runtime::RemoveLifecycleListener(LifecycleListener* listener) {
  lifecycle_.erase(std::remove(lifecycle_.begin(), lifecycle_.end(), listener), lifecycle_.end());
}

// ---- application hooks ----

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  // Refs are collected first, since fn may create or destroy components; those made meanwhile are
  // not visited, and those destroyed are skipped.
  std::vector<Ref<Component>> refs;
  for (Component* c : all_)
    if (c && !c->destroying_) refs.emplace_back(c);
  for (const Ref<Component>& ref : refs)
    if (Component* c = ref.Get()) fn(*c);
}

void Runtime::SendFocus(bool focused) {
  ForEachLiveComponent([&](Component& c) {
    if (c.created_ && c.isActiveAndEnabled()) Guard(c, "OnFocus", [&] { c.OnFocus(focused); });
  });
}

void Runtime::SendPause(bool paused) {
  ForEachLiveComponent([&](Component& c) {
    if (c.created_ && c.isActiveAndEnabled()) Guard(c, "OnPause", [&] { c.OnPause(paused); });
  });
}

void Runtime::Quit() {
  if (quitting_) return;
  // Set before the hooks, so a Quit called from OnQuit returns at once.
  quitting_ = true;
  quitRequested_ = true;
  ForEachLiveComponent([&](Component& c) {
    // Asks only for an active entity, unlike focus and pause, which go by isActiveAndEnabled.
    if (c.created_ && c.entity().activeInHierarchy()) Guard(c, "OnQuit", [&] { c.OnQuit(); });
  });
  DestroyAll();
}

void Runtime::DestroyAll() {
  // Makes Step return at once from now on and ends the loops of StepFrames and StepSeconds.
  tornDown_ = true;
  quitting_ = true;
  std::vector<Scene*> order;
  for (auto& s : scenes_) order.push_back(s.get());
  // The persistent scene goes after the loaded ones, so its objects are still there for the
  // destroy hooks of theirs. Templates follow last.
  order.push_back(persistent_.get());
  for (Scene* scene : order) {
    DestroyRootsOf(*scene);
  }
  std::vector<Entity*> templateRoots = templates_->roots_;
  for (Entity* e : templateRoots) DestroyEntityNow(e);
  templateRoots_.clear();
  scenes_.clear();
  active_ = nullptr;
  Compact();
}

// ---- entities and components ----

Scene* Runtime::BuildTarget() {
  // While a builder runs, new entities go to its scene or to the template store. Otherwise they go
  // to the active scene, which is made on first need, so the result is not null.
  if (building_) return building_;
  if (!active_) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = "Untitled";
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
  }
  return active_;
}

void Runtime::RegisterEntity(std::unique_ptr<Entity> entity) {
  // Must match the entity's position in entities_: DestroyEntityNow uses it to remove the entity
  // without a search.
  entity->storeIndex_ = entities_.size();
  entities_.push_back(std::move(entity));
}

void Runtime::RegisterComponent(Component* c) {
  c->order_ = nextOrder_++;
  all_.push_back(c);
  // phases_ decides which frame hooks the component receives, so the frame passes need not walk
  // the others.
  if (c->phases_ & detail::kUpdate) updates_.push_back(c);
  if (c->phases_ & detail::kAfterUpdate) afterUpdates_.push_back(c);
  if (c->phases_ & detail::kFixedStep) fixedSteps_.push_back(c);
}

// Brings a component up in order: OnCreate once in its life, then OnEnabled, then a place in the
// queue for OnFirstFrame. Templates and components of inactive entities get none of these.
void Runtime::RunEnable(Component& c) {
  if (c.destroying_ || c.entity().isTemplate() || !c.entity().activeInHierarchy()) return;
  Ref<Component> ref(&c);
  if (!c.created_) {
    c.created_ = true;
    Guard(c, "OnCreate", [&] { c.OnCreate(); });
    // OnCreate may have destroyed its own component, in which case the ref reads as empty.
    if (!ref) return;
  }
  // Tested again because OnCreate may have changed the state, or enabled the component itself and
  // so already caused OnEnabled.
  if (!c.enabled_ || c.enabledCalled_ || c.destroying_ || !c.entity().activeInHierarchy()) return;
  c.enabledCalled_ = true;
  Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
  if (ref && !c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    firstFrameQueue_.push_back(ref);
  }
}

// enabledCalled_ pairs the hooks: OnDisabled runs only after an OnEnabled, and once for each.
void Runtime::RunDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
}

// Lists a parent before its children. CloneEntity relies on this to find the parent's copy, and
// DestroyEntityNow walks it backwards to handle children first.
void Runtime::CollectSubtree(Entity& root, std::vector<Entity*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->entity(), out);
}

void Runtime::ActivateSubtree(Entity& root) {
  // Flags first for the whole subtree, so hooks see a consistent hierarchy.
  std::vector<Entity*> activated;
  std::vector<Entity*> stack{&root};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    // An entity that is switched off itself ends the walk for its branch, so its children stay
    // inactive too.
    if (!e->activeSelf_ || e->destroyed_) continue;
    e->SetActiveInHierarchy(true);
    activated.push_back(e);
    const auto& children = e->transform().children();
    // Pushed in reverse, so the first child is popped first and activation follows the order of
    // the hierarchy.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->entity());
  }
  // Templates get their flags but no hooks.
  if (root.isTemplate()) return;
  std::vector<Ref<Entity>> refs(activated.begin(), activated.end());
  for (const Ref<Entity>& ref : refs) {
    Entity* e = ref.Get();
    if (!e) continue;
    // Indexed because a hook may add components to this entity; they are then reached by the same
    // loop. If a hook deactivates the entity, the rest is left out.
    for (size_t i = 0; i < e->components_.size(); ++i) {
      if (!e->activeInHierarchy_) break;
      Component* c = e->components_[i].get();
      if (!c->destroying_) RunEnable(*c);
    }
  }
}

void Runtime::DeactivateSubtree(Entity& root, bool /*wasActive*/) {
  std::vector<Entity*> subtree;
  CollectSubtree(root, subtree);
  std::vector<Entity*> deactivated;
  for (Entity* e : subtree)
    if (e->activeInHierarchy_) {
      e->SetActiveInHierarchy(false);
      deactivated.push_back(e);
    }
  if (root.isTemplate()) return;
  std::vector<Ref<Entity>> refs(deactivated.begin(), deactivated.end());
  for (const Ref<Entity>& ref : refs) {
    Entity* e = ref.Get();
    if (!e) continue;
    for (size_t i = 0; i < e->components_.size(); ++i) RunDisable(*e->components_[i]);
    // Called on a copy, as a listener may be added or removed meanwhile. RoutineScheduler ends the
    // entity's routines here, after the OnDisabled hooks.
    for (LifecycleListener* l : std::vector<LifecycleListener*>(lifecycle_)) l->OnEntityDeactivated(*e);
  }
}

void Runtime::QueueDestroy(Entity* entity) {
  if (!entity || entity->destroyed_ || entity->destroyQueued_) return;
  entity->destroyQueued_ = true;
  destroyEntities_.emplace_back(entity);
}

void Runtime::QueueDestroy(Component* component) {
  if (!component || component->destroying_) return;
  // A component queued twice is destroyed once: the first destroy releases its handle, and the
  // second ref then reads as empty.
  destroyComponents_.emplace_back(component);
}

// Works in three passes over the subtree: disable hooks, destroy hooks, then removal from the
// store. Each hook thus runs while the other entities of the subtree still exist.
void Runtime::DestroyEntityNow(Entity* root) {
  if (!root || root->destroyed_) return;
  std::vector<Entity*> subtree;
  CollectSubtree(*root, subtree);
  // Marked before any hook runs, so a hook that destroys an entity of this subtree again has no
  // effect.
  for (Entity* e : subtree) e->destroyed_ = true;
  // Children first: disable hooks, then destroy hooks.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Entity* e = *it;
    // Listeners hear of a deactivation only for entities that were active; the others were
    // reported when they were switched off.
    const bool wasActive = e->activeInHierarchy_;
    for (size_t i = 0; i < e->components_.size(); ++i) RunDisable(*e->components_[i]);
    if (wasActive && !e->isTemplate())
      for (LifecycleListener* l : std::vector<LifecycleListener*>(lifecycle_)) l->OnEntityDeactivated(*e);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Entity* e = *it;
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component* c = e->components_[i].get();
      if (c->destroying_) continue;
      // OnDestroyed goes only to components that had their OnCreate, while listeners hear of the
      // others too.
      if (c->created_) Guard(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
      for (LifecycleListener* l : std::vector<LifecycleListener*>(lifecycle_)) l->OnComponentDestroyed(*c);
    }
    for (LifecycleListener* l : std::vector<LifecycleListener*>(lifecycle_)) l->OnEntityDestroyed(*e);
  }
  root->transform().DetachFromParent();
  for (Entity* e : subtree) {
    e->SetActiveInHierarchy(false);
    for (auto& c : e->components_) {
      c->destroying_ = true;
      // From here on weak refs to the component read as empty, though the object itself lives on
      // until the graveyard is cleared.
      c->ReleaseHandle();
    }
    e->ReleaseHandle();
    const size_t index = e->storeIndex_;
    if (index < entities_.size() && entities_[index].get() == e) {
      graveyard_.push_back(std::move(entities_[index]));
      // The last entity fills the gap: of five entities, removing index 1 moves the one at index 4
      // there and sets its storeIndex_ to 1. Nothing moves when the removed one is itself the
      // last.
      if (index + 1 != entities_.size()) {
        entities_[index] = std::move(entities_.back());
        entities_[index]->storeIndex_ = index;
      }
      entities_.pop_back();
    }
  }
  listsDirty_ = true;
}

// Follows the same order as for an entity: OnDisabled, OnDestroyed, listeners, then release of the
// handle. Erasing keeps the order of the remaining components.
void Runtime::DestroyComponentNow(Component* c) {
  if (!c || c->destroying_) return;
  if (c == &c->entity().transform()) {
    Log::Error("A Transform cannot be destroyed; destroy its entity instead");
    return;
  }
  Entity& e = c->entity();
  RunDisable(*c);
  if (c->created_) Guard(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
  for (LifecycleListener* l : std::vector<LifecycleListener*>(lifecycle_)) l->OnComponentDestroyed(*c);
  c->destroying_ = true;
  c->ReleaseHandle();
  auto it = std::find_if(e.components_.begin(), e.components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != e.components_.end()) {
    graveyard_.push_back(std::move(*it));
    e.components_.erase(it);
  }
  listsDirty_ = true;
}

void Runtime::Compact() {
  if (!listsDirty_) return;
  // The test reads destroying_ from the objects, so the lists must be cleaned before graveyard_
  // frees them.
  auto dead = [](Component* c) { return c == nullptr || c->destroying_; };
  for (auto* list : {&all_, &updates_, &afterUpdates_, &fixedSteps_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  graveyard_.clear();
  listsDirty_ = false;
}

void Runtime::MoveRootToScene(Entity& root, Scene* scene) {
  // Only entities without a parent stand in a scene's roots_; for a child just the scene pointers
  // of its subtree change.
  if (root.transform().parent() == nullptr && root.scene_) {
    auto& roots = root.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    scene->roots_.push_back(&root);
  }
  std::vector<Entity*> subtree;
  CollectSubtree(root, subtree);
  for (Entity* e : subtree) e->scene_ = scene;
}

// Finds the counterpart by position, so the copy's component list must still line up with the
// original's. Gives null if the index lies past the copy's list.
Component* Runtime::CopiedComponent(const Component& original, Entity& copyRoot) const {
  const auto& src = original.entity().components_;
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == &original) return i < copyRoot.components_.size() ? copyRoot.components_[i].get() : nullptr;
  return nullptr;
}

// Copies the subtree and links it completely before any hook runs; activation comes last.
// keepWorldPlacement counts only when neither a position nor a rotation is given.
Entity* Runtime::CloneEntity(const Entity& original, Transform* parent, bool keepWorldPlacement,
                             const Vector3* position, const Quaternion* rotation) {
  if (original.destroyed_) {
    Log::Error("Clone: the original was destroyed");
    return nullptr;
  }
  Scene* target = parent ? parent->entity().scene_ : BuildTarget();
  std::vector<Entity*> sources;
  CollectSubtree(const_cast<Entity&>(original), sources);

  std::vector<Entity*> copies;
  {
    CloneMap map;
    // The handles of the whole subtree are reserved before copying starts, including those of
    // components copied late in the walk.
    for (Entity* e : sources) {
      map.Reserve(e->handle());
      for (auto& c : e->components_)
        if (!c->destroying_) map.Reserve(c->handle());
    }
    std::map<const Entity*, Entity*> copyOf;
    for (Entity* e : sources) {
      std::unique_ptr<Entity> copy(new Entity(*e));
      Entity* ce = copy.get();
      ce->scene_ = target;
      for (auto& c : e->components_) {
        if (c->destroying_) continue;
        if (!c->cloner_) {
          Log::Error("Clone: component " + c->TypeName() + " of " + e->name_ + " cannot be copied; left out");
          continue;
        }
        std::unique_ptr<Component> cc = c->cloner_(*c);
        cc->entity_ = ce;
        cc->cloner_ = c->cloner_;
        cc->phases_ = c->phases_;
        cc->entityActive_ = ce->activeInHierarchy_;
        if (c.get() == e->transform_) ce->transform_ = static_cast<Transform*>(cc.get());
        ce->components_.push_back(std::move(cc));
      }
      // The parent's copy is already in the map because sources lists parents first. The
      // original's own parent is not among them, so the root is linked separately below.
      if (e != &original) {
        Entity* parentCopy = copyOf[&e->transform_->parent()->entity()];
        ce->transform_->parent_ = parentCopy->transform_;
        parentCopy->transform_->children_.push_back(ce->transform_);
      }
      copyOf[e] = ce;
      copies.push_back(ce);
      RegisterEntity(std::move(copy));
    }
    map.End();
  }

  Entity* root = copies.front();
  Transform& rt = *root->transform_;
  if (parent) {
    rt.parent_ = parent;
    parent->children_.push_back(&rt);
  } else {
    target->roots_.push_back(root);
  }
  if (position || rotation) {
    if (position) rt.SetPosition(*position);
    if (rotation) rt.SetRotation(*rotation);
  } else if (keepWorldPlacement && parent) {
    const Transform& ot = *original.transform_;
    const Vector3 worldScale = ot.lossyScale();
    const Vector3 parentScale = parent->lossyScale();
    rt.SetPosition(ot.position());
    rt.SetRotation(ot.rotation());
    // Turns a world scale into a local one: 6 under a parent scale of 2 becomes 3. A parent scale
    // of 0 leaves the world value instead of dividing by it.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    rt.SetLocalScale(
        Vector3(div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)));
  }

  // Components in the template store are not registered, so they get no frame hooks and no focus,
  // pause or quit calls.
  if (!target->templates_)
    for (Entity* e : copies)
      for (auto& c : e->components_) RegisterComponent(c.get());
  if (root->activeSelf_ && (!parent || parent->entity().activeInHierarchy_)) ActivateSubtree(*root);
  return root;
}

// ---- end of frame, scenes ----

void Runtime::EndOfFrame() {
  // Destroy hooks may queue more destroys, so this repeats until both queues are empty.
  while (!destroyEntities_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (const Ref<Component>& ref : comps)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    std::vector<Ref<Entity>> ents;
    ents.swap(destroyEntities_);
    for (const Ref<Entity>& ref : ents)
      if (Entity* e = ref.Get()) DestroyEntityNow(e);
  }

  std::vector<PendingLoad> loads;
  // Taken out first, so a load queued by a scene builder waits for the next frame.
  loads.swap(pendingLoads_);
  for (const PendingLoad& load : loads) PerformLoad(load.name, load.mode);

  std::vector<std::shared_ptr<SceneLoad>> background = backgroundLoads_;
  for (const auto& load : background) {
    // Climbs to 0.9 in equal parts: with backgroundLoadFrames at 2 it reads 0.45, then 0.9. A
    // count below 1 is treated as 1.
    if (load->progress_ < 0.9f)
      load->progress_ = std::min(0.9f, load->progress_ + 0.9f / static_cast<float>(std::max(1, backgroundLoadFrames)));
    // A load that may not activate yet stays at 0.9; the step to 1 is the building of the scene
    // itself.
    if (load->progress_ >= 0.9f && load->activationAllowed) {
      // Removed before the scene is built, so code run by the load no longer finds it in the list.
      backgroundLoads_.erase(std::remove(backgroundLoads_.begin(), backgroundLoads_.end(), load),
                             backgroundLoads_.end());
      PerformLoad(load->name_, load->mode_);
      load->progress_ = 1.0f;
      load->done_ = true;
    }
  }

  Input::EndFrame();
  Compact();
}

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
  builders_[name] = std::move(builder);
}

bool Runtime::SceneExists(const std::string& name) const { return builders_.count(name) != 0; }

void Runtime::QueueSceneLoad(const std::string& name, LoadMode mode) {
  if (!SceneExists(name)) {
    Log::Error("Scene '" + name + "' does not exist; nothing was loaded");
    return;
  }
  pendingLoads_.push_back(PendingLoad{name, mode});
}

std::shared_ptr<SceneLoad> Runtime::StartBackgroundLoad(const std::string& name, LoadMode mode) {
  if (!SceneExists(name)) {
    Log::Error("Scene '" + name + "' does not exist; nothing was loaded");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->mode_ = mode;
  backgroundLoads_.push_back(load);
  return load;
}

int Runtime::AddUnloadedListener(std::function<void(const std::string&)> listener) {
  const int id = nextId_++;
  unloadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Runtime::RemoveUnloadedListener(int id) {
  unloadedListeners_.erase(std::remove_if(unloadedListeners_.begin(), unloadedListeners_.end(),
                                          [id](const auto& p) { return p.first == id; }),
                           unloadedListeners_.end());
}

void Runtime::DestroyRootsOf(Scene& scene) {
  // The roots leave the scene's list first (detaching them one by one would cost O(n) each);
  // entities made by destroy hooks land in the list again and go in the next pass.
  for (int pass = 0; pass < 8 && !scene.roots_.empty(); ++pass) {
    std::vector<Entity*> roots;
    roots.swap(scene.roots_);
    for (Entity* e : roots) DestroyEntityNow(e);
  }
  // Reached when eight passes were not enough; the limit keeps hooks that make new entities each
  // time from looping without end.
  if (!scene.roots_.empty()) {
    Log::Error("Scene '" + scene.name_ + "' kept making entities while it was unloaded; they were destroyed");
    std::vector<Entity*> roots;
    roots.swap(scene.roots_);
    for (Entity* e : roots) DestroyEntityNow(e);
  }
}

void Runtime::UnloadScene(Scene* scene) {
  // Copied, because the scene is freed before the listeners are told its name.
  const std::string name = scene->name_;
  DestroyRootsOf(*scene);
  if (active_ == scene) active_ = nullptr;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; }),
                scenes_.end());
  // A copy, so a listener may remove itself or others during the calls.
  auto listeners = unloadedListeners_;
  for (auto& [id, fn] : listeners) {
    try {
      fn(name);
    } catch (const std::exception& e) {
      LogException("a scene-unloaded listener", e.what());
    }
  }
}

void Runtime::PerformLoad(const std::string& name, LoadMode mode) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  if (mode == LoadMode::Replace) {
    std::vector<Scene*> old;
    for (auto& s : scenes_) old.push_back(s.get());
    // UnloadScene erases from scenes_, which is why the pointers were copied out first.
    for (Scene* s : old) UnloadScene(s);
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // A scene loaded beside others becomes active only when there is no active one.
  if (mode == LoadMode::Replace || !active_) active_ = raw;
  Scene* previous = building_;
  building_ = raw;
  // A copy, so the builder may register its own scene name anew while it runs. If it throws, the
  // scene stays loaded with what was built up to then.
  std::function<void()> builder = it->second;
  try {
    builder();
  } catch (const std::exception& e) {
    LogException("the builder of scene '" + name + "'", e.what());
  }
  building_ = previous;
  if (Wiring::Enabled()) Wiring::Check("scene '" + name + "'", raw->roots());
}

// ---- templates ----

void Runtime::RegisterTemplate(const std::string& path, std::function<Entity*()> builder) {
  templateBuilders_[path] = std::move(builder);
  // Forgets the cached root, so the next GetTemplate uses the new builder.
  templateRoots_.erase(path);
}

bool Runtime::TemplateExists(const std::string& path) const { return templateBuilders_.count(path) != 0; }

Entity* Runtime::GetTemplate(const std::string& path) {
  auto cached = templateRoots_.find(path);
  if (cached != templateRoots_.end())
    if (Entity* e = cached->second.Get()) return e;
  auto it = templateBuilders_.find(path);
  if (it == templateBuilders_.end()) return nullptr;
  Scene* previous = building_;
  // Sends what the builder makes into the template store, through BuildTarget.
  building_ = templates_.get();
  Entity* root = nullptr;
  try {
    root = it->second();
  } catch (const std::exception& e) {
    LogException("the builder of template '" + path + "'", e.what());
  }
  building_ = previous;
  if (root && !root->isTemplate()) {
    Log::Error("Template '" + path + "' was not built in the template store");
    root = nullptr;
  }
  if (root && Wiring::Enabled()) Wiring::Check("template '" + path + "'", {root});
  // A failed build leaves an empty ref here, which does not count as cached, so the next call
  // tries the builder again.
  templateRoots_[path] = root;
  return root;
}

std::vector<std::string> Runtime::TemplatePaths(const std::string& folder) const {
  std::string prefix = folder;
  // The closing slash keeps sibling folders apart: ui matches ui/button but not ui2/button. An
  // empty folder matches every path.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (const auto& [path, fn] : templateBuilders_)
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

void Runtime::ClearTemplates() {
  // Copied because destroying a root takes it out of roots_. The builders go as well, so
  // GetTemplate gives null until paths are registered again.
  std::vector<Entity*> roots = templates_->roots_;
  for (Entity* e : roots) DestroyEntityNow(e);
  templateRoots_.clear();
  templateBuilders_.clear();
}

}  // namespace engine
