#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

// A bus listener: one operation on one target. Two callbacks are equal when they name the same
// target and the same operation, so a listener removes itself with a newly made callback:
//
//   EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(this, &GameManager::GameOverLogicMananger));
//   ComEventCenter::RemoveListener(ComEventTypeEnum::FreshRevenue, CallBack<>(this, &ComposeUIManager::FreshRevenue));
//
// A target that is an engine object (entity or component) is held by its generation-checked
// handle: once it is destroyed the callback is dead and buses skip it. Any other target is held
// by address and must outlive its registration. A free function has no target.
template <class... Args>
class CallBack {
  static_assert(sizeof...(Args) <= 5, "bus callbacks take at most five arguments");

 public:
  template <class T, class C>
  requires std::is_base_of_v<C, T> CallBack(T* target, void (C::*operation)(Args...)) {
    Bind<C>(target, operation, &CallMember<C, decltype(operation)>);
  }
  template <class T, class C>
  requires std::is_base_of_v<C, T> CallBack(const T* target, void (C::*operation)(Args...) const) {
    Bind<const C>(target, operation, &CallConstMember<C, decltype(operation)>);
  }
  CallBack(void (*function)(Args...)) {
    Store(function);
    invoke_ = &CallFunction;
  }

  // False once an engine-object target has been destroyed.
  bool IsAlive() const { return !engineTarget_ || engine::Object::Resolve(handle_) != nullptr; }
  // Calls the operation; a dead callback does nothing.
  void operator()(Args... args) const {
    if (IsAlive()) invoke_(*this, std::forward<Args>(args)...);
  }

  bool operator==(const CallBack& other) const {
    return engineTarget_ == other.engineTarget_ && handle_ == other.handle_ && target_ == other.target_ &&
           std::memcmp(operation_, other.operation_, sizeof operation_) == 0;
  }

 private:
  // Large enough for a pointer to a member function (two words in the ABIs we build for).
  static constexpr std::size_t kOperationSize = 2 * sizeof(void*);
  struct Probe {
    void Method();
  };
  static_assert(sizeof(&Probe::Method) <= kOperationSize);

  using Invoker = void (*)(const CallBack&, Args...);

  template <class C, class T, class Operation>
  void Bind(T* target, Operation operation, Invoker invoker) {
    C* as = target;
    target_ = const_cast<void*>(static_cast<const void*>(as));
    if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<T>>) {
      engineTarget_ = true;
      handle_ = target ? static_cast<const engine::Object*>(target)->handle() : engine::Handle{};
    }
    Store(operation);
    invoke_ = invoker;
  }

  template <class Operation>
  void Store(Operation operation) {
    static_assert(sizeof operation <= kOperationSize && std::is_trivially_copyable_v<Operation>);
    std::memcpy(operation_, &operation, sizeof operation);
  }
  template <class Operation>
  Operation Load() const {
    Operation operation;
    std::memcpy(&operation, operation_, sizeof operation);
    return operation;
  }

  template <class C, class Operation>
  static void CallMember(const CallBack& self, Args... args) {
    (static_cast<C*>(self.target_)->*self.Load<Operation>())(std::forward<Args>(args)...);
  }
  template <class C, class Operation>
  static void CallConstMember(const CallBack& self, Args... args) {
    (static_cast<const C*>(self.target_)->*self.Load<Operation>())(std::forward<Args>(args)...);
  }
  static void CallFunction(const CallBack& self, Args... args) {
    self.Load<void (*)(Args...)>()(std::forward<Args>(args)...);
  }

  void* target_ = nullptr;
  engine::Handle handle_{};
  bool engineTarget_ = false;
  alignas(void*) unsigned char operation_[kOperationSize] = {};
  Invoker invoke_ = nullptr;
};

template <class T, class C, class... Args>
CallBack(T*, void (C::*)(Args...)) -> CallBack<Args...>;
template <class T, class C, class... Args>
CallBack(const T*, void (C::*)(Args...) const) -> CallBack<Args...>;
template <class... Args>
CallBack(void (*)(Args...)) -> CallBack<Args...>;

// The home screen's bus names its callbacks so; they are the same type.
template <class... Args>
using EventCallBack = CallBack<Args...>;
