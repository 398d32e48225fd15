#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class SceneLoad;

// Something a routine can wait on that finishes by itself (a background load, a web request).
// Polled once a frame.
class Operation {
 public:
  virtual ~Operation() = default;
  virtual bool isDone() const = 0;
};

// A weak handle to a started routine; reads as not running once it has ended or was stopped.
// Awaiting it inside another routine resumes that routine when this one ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  explicit operator bool() const { return running(); }
  void Stop() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A weak handle to a timer made by Component::After / Repeat.
class TimerHandle {
 public:
  TimerHandle() = default;
  bool active() const;
  void Cancel() const;

 private:
  friend class RoutineScheduler;
  explicit TimerHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// What a routine can co_await besides another routine, a routine handle or an operation.
namespace Wait {
// Game time: scaled, so it halts while the time scale is 0.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
};
// Real time, unaffected by the time scale.
struct RealSeconds {
  explicit RealSeconds(float s) : seconds(s) {}
  float seconds;
};
// Resumes in the next frame's routine pass.
struct NextFrame {};
// Resumes after the next fixed step.
struct FixedStep {};
// Resumes once the predicate holds; it is tested when awaited and then once a frame.
struct Until {
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
}  // namespace Wait

namespace detail {
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size);

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, FixedStep, Poll, Routine };

// What a suspended routine waits for, filed with the scheduler when it suspends.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> poll;
  RoutineHandle target;
};
}  // namespace detail

// The return type of a routine body: `Routine Blink() { co_await Wait::Seconds(1); ... }`.
// A Routine does nothing until it is started (Component::StartRoutine) or awaited by a running
// routine, which then runs it as its own nested step and resumes when it ends.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // A time, frame or fixed-step wait: two words, so a routine's frame stays small and a wait
  // costs no predicate to make or destroy.
  struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const;
    void await_resume() const noexcept {}
  };
  struct ReadyOrWaitAwaiter {
    detail::WaitRequest request;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    uint32_t slot = 0;  // the scheduler's record of this routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) { detail::FreeFrame(frame, size); }

    WaitAwaiter await_transform(Wait::Seconds w) { return {detail::WaitKind::GameTime, w.seconds}; }
    WaitAwaiter await_transform(Wait::RealSeconds w) { return {detail::WaitKind::RealTime, w.seconds}; }
    WaitAwaiter await_transform(Wait::NextFrame) { return {detail::WaitKind::NextFrame, 0}; }
    WaitAwaiter await_transform(Wait::FixedStep) { return {detail::WaitKind::FixedStep, 0}; }
    ReadyOrWaitAwaiter await_transform(Wait::Until w);
    ReadyOrWaitAwaiter await_transform(const RoutineHandle& routine);
    NestedAwaiter await_transform(Routine&& routine) { return {routine.Release()}; }
    ReadyOrWaitAwaiter await_transform(const std::shared_ptr<SceneLoad>& load);
    template <class T>
    requires std::derived_from<T, Operation> ReadyOrWaitAwaiter await_transform(const std::shared_ptr<T>& operation) {
      return AwaitOperation(std::static_pointer_cast<const Operation>(operation));
    }
    ReadyOrWaitAwaiter AwaitOperation(std::shared_ptr<const Operation> operation);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Keeps the callable a routine was started from alive for as long as the routine runs: the
// captures of a coroutine lambda live in the closure, not in the coroutine frame.
struct RoutineBody {
  virtual ~RoutineBody() = default;
  virtual Routine Start() = 0;
};

template <class F>
struct RoutineBodyOf final : RoutineBody {
  explicit RoutineBodyOf(F f) : fn(std::move(f)) {}
  Routine Start() override { return std::invoke(fn); }
  F fn;
};

template <class F>
std::unique_ptr<RoutineBody> MakeRoutineBody(F&& fn) {
  return std::make_unique<RoutineBodyOf<std::decay_t<F>>>(std::forward<F>(fn));
}
}  // namespace detail

}  // namespace engine
