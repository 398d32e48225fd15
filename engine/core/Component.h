#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Entity;
class Transform;
class Component;
class Wiring;

namespace detail {
using ClonerFn = std::unique_ptr<Component> (*)(const Component&);
// Which per-frame hooks a component type overrides; only those are called each frame.
enum PhaseBits : uint8_t { kUpdate = 1, kAfterUpdate = 2, kFixedStep = 4 };
}  // namespace detail

// A piece of behaviour or data attached to one entity.
//
// Hooks (see docs/engine.md): OnCreate runs once when the entity is first active in hierarchy;
// OnEnabled/OnDisabled each time the component becomes or stops being enabled and active;
// OnFirstFrame once at the start of the next frame step; FixedStep, Update and AfterUpdate each
// frame; OnDestroyed when it is destroyed (only if it was created).
class Component : public Object {
 public:
  ~Component() override;

  Entity& entity() const { return *entity_; }
  // False for a component made outside any entity (a plain copy): it has no transform, and
  // routines and timers refuse it.
  bool hasEntity() const { return entity_ != nullptr; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool wasCreated() const { return created_; }

  // A short name of the concrete type, for log lines and dumps.
  virtual std::string TypeName() const;

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void FixedStep() {}
  virtual void Update() {}
  virtual void AfterUpdate() {}
  virtual void OnDestroyed() {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // The references its builder must set, checked when a scene or template is built (Wiring).
  virtual void ListWiring(Wiring& /*wiring*/) const {}
  // A named message; returns true when this component handles the name.
  virtual bool OnMessage(std::string_view /*name*/, const std::any& /*arg*/) { return false; }

  // Routines (docs/engine/routines.md). `fn` is a callable returning a Routine (kept alive
  // beside the frame while the routine runs) or a Routine itself; its body runs at once up to
  // its first wait. Routines end when the entity is deactivated or destroyed.
  template <class F>
  RoutineHandle StartRoutine(F&& fn) {
    return StartRoutine(std::string_view{}, std::forward<F>(fn));
  }
  template <class F>
  RoutineHandle StartRoutine(std::string_view name, F&& fn) {
    if constexpr (std::is_same_v<std::decay_t<F>, Routine>)
      return StartRoutineImpl(name, nullptr, std::move(fn));
    else
      return StartRoutineImpl(name, detail::MakeRoutineBody(std::forward<F>(fn)), Routine());
  }
  void StopRoutine(const RoutineHandle& routine);
  // Every routine of this component started under `name`.
  void StopRoutines(std::string_view name);
  void StopAllRoutines();
  // Timers on game time; cancelled with CancelTimers and when the component is destroyed.
  TimerHandle After(float delay, std::function<void()> fn);
  TimerHandle Repeat(float delay, float period, std::function<void()> fn);
  void CancelTimers();

 protected:
  Component() = default;
  // Copies the authored state; lifecycle state starts fresh, as for a new component.
  Component(const Component& other);

 private:
  friend class Entity;
  friend class Runtime;
  friend class Transform;
  RoutineHandle StartRoutineImpl(std::string_view name, std::unique_ptr<detail::RoutineBody> body, Routine routine);

  Entity* entity_ = nullptr;
  detail::ClonerFn cloner_ = nullptr;
  uint64_t order_ = 0;  // creation order, shared by every phase
  uint8_t phases_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool started_ = false;        // OnFirstFrame ran
  bool startQueued_ = false;
  bool destroying_ = false;
  // The entity's active-in-hierarchy flag, kept here so a frame's phases test one object each.
  bool entityActive_ = false;
};

namespace detail {
template <class T>
uint8_t PhasesOf() {
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::AfterUpdate), void (Component::*)()>) bits |= kAfterUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedStep), void (Component::*)()>) bits |= kFixedStep;
  return bits;
}

template <class T>
ClonerFn ClonerOf() {
  if constexpr (std::is_copy_constructible_v<T>) {
    return [](const Component& c) -> std::unique_ptr<Component> {
      return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
    };
  } else {
    return nullptr;
  }
}

std::string Demangle(const char* mangled);
}  // namespace detail

}  // namespace engine
