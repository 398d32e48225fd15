#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// ---- frame pool: routines start and end often; pooled frames cost a fraction of the heap ----
// Frames of one size class are cut from shared blocks at 16-byte steps, so the frames of
// routines started together lie next to each other in memory and a resume pass walks them in
// line. Memory taken stays with the pool for the next frames of its class.
namespace detail {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's lifetime
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kGrain = 16;     // the alignment a coroutine frame needs
constexpr std::size_t kClasses = 128;  // pooled up to 2 KB
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};
struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;  // the rest of the chunk being cut
  char* end = nullptr;
};
std::array<SizeClass, kClasses>& Classes() {
  static std::array<SizeClass, kClasses> classes{};
  return classes;
}
}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPoolFrames || cls >= kClasses) return ::operator new(size);
  SizeClass& c = Classes()[cls];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const std::size_t bytes = cls * kGrain;
  if (static_cast<std::size_t>(c.end - c.next) < bytes) {
    const std::size_t chunk = std::max(kChunkBytes / bytes, std::size_t{8}) * bytes;
    c.next = static_cast<char*>(::operator new(chunk));
    c.end = c.next + chunk;
  }
  void* frame = c.next;
  c.next += bytes;
  return frame;
}

void FreeFrame(void* frame, std::size_t size) {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPoolFrames || cls >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  SizeClass& c = Classes()[cls];
  block->next = c.free;
  c.free = block;
}
}  // namespace detail

// ---- awaiters ----

void Routine::WaitAwaiter::await_suspend(Handle h) const {
  RoutineScheduler::Get().Park(h.promise().slot, kind, seconds);
}

void Routine::ReadyOrWaitAwaiter::await_suspend(Handle h) {
  RoutineScheduler::Get().Park(h.promise().slot, std::move(request));
}

bool Routine::NestedAwaiter::await_suspend(Handle h) {
  return RoutineScheduler::Get().StartNested(h.promise().slot, std::exchange(child, {}));
}

Routine::ReadyOrWaitAwaiter Routine::promise_type::await_transform(Wait::Until w) {
  const bool ready = !w.predicate || w.predicate();
  return {{detail::WaitKind::Poll, 0, std::move(w.predicate), {}}, ready};
}

Routine::ReadyOrWaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& routine) {
  return {{detail::WaitKind::Routine, 0, {}, routine}, !routine.running()};
}

Routine::ReadyOrWaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<SceneLoad>& load) {
  const bool ready = !load || load->isDone();
  return {{detail::WaitKind::Poll, 0, [load] { return load->isDone(); }, {}}, ready};
}

Routine::ReadyOrWaitAwaiter Routine::promise_type::AwaitOperation(std::shared_ptr<const Operation> operation) {
  const bool ready = !operation || operation->isDone();
  return {{detail::WaitKind::Poll, 0, [operation] { return operation->isDone(); }, {}}, ready};
}

// ---- handles ----

bool RoutineHandle::running() const { return Runtime::Exists() && RoutineScheduler::Get().Running(*this); }

void RoutineHandle::Stop() const {
  if (Runtime::Exists()) RoutineScheduler::Get().Stop(*this);
}

bool TimerHandle::active() const { return id_ != 0 && Runtime::Exists() && RoutineScheduler::Get().TimerActive(*this); }

void TimerHandle::Cancel() const {
  if (id_ != 0 && Runtime::Exists()) RoutineScheduler::Get().CancelTimer(*this);
}

// ---- the component's side ----

RoutineHandle Component::StartRoutineImpl(std::string_view name, std::unique_ptr<detail::RoutineBody> body,
                                          Routine routine) {
  return RoutineScheduler::Get().Start(*this, name, std::move(body), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) { RoutineScheduler::Get().Stop(*this, routine); }

void Component::StopRoutines(std::string_view name) { RoutineScheduler::Get().StopNamed(*this, name); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(*this); }

TimerHandle Component::After(float delay, std::function<void()> fn) {
  return RoutineScheduler::Get().AddTimer(*this, delay, -1.0f, std::move(fn));
}

TimerHandle Component::Repeat(float delay, float period, std::function<void()> fn) {
  return RoutineScheduler::Get().AddTimer(*this, delay, period < 0 ? 0.0f : period, std::move(fn));
}

void Component::CancelTimers() { RoutineScheduler::Get().CancelTimers(*this); }

}  // namespace engine
