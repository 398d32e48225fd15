#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

// Find-or-create singleton base of the game's managers. T is the deriving class itself.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  static constexpr const char* kObjectPrefix = "Vardel Single of";

  // The stored instance; else an active one found in the loaded scenes; else a new object
  // carrying a new T, whose creation step has run before this returns. While the game is
  // tearing down nothing is created.
  static T* Instance() {
    if (T* stored = instance.Get()) return stored;
    if (!engine::Runtime::Exists()) return nullptr;
    if (T* found = engine::FindFirst<T>()) {
      instance = found;
      return found;
    }
    if (engine::Runtime::Get().quitting()) return nullptr;
    engine::Entity* e = engine::Entity::Create(kObjectPrefix + engine::detail::Demangle(typeid(T).name()));
    T* created = e->Add<T>();
    if (!instance) instance = created;
    return instance.Get();
  }

  // The creation step: the first component of the type becomes the instance; a second one is
  // left alive and not stored.
  void OnCreate() override {
    if (!instance) instance = static_cast<T*>(this);
  }

  // The quit step.
  void OnQuit() override { instance = nullptr; }

  static inline engine::Ref<T> instance;

 protected:
  // For a manager kept for the whole run, called from its creation step after this base's: the
  // instance keeps its (root) object across scenes and answers true; a second one removes itself
  // and answers false.
  bool KeepAsTheOnlyOne() {
    const std::string type = engine::detail::Demangle(typeid(T).name());
    if (instance.Get() != this) {
      engine::Log::Info(type + ": the run has one already; this one removes itself");
      engine::Destroy(this);
      return false;
    }
    if (this->transform().parent())
      engine::Log::Warning(type + ": " + this->entity().Path() + " is not a root object and stays with its scene");
    else
      engine::KeepAcrossScenes(&this->entity());
    return true;
  }
};
