#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/DeadlineWheel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// Runs every routine and timer of the runtime (a runtime service). Frame and time waits
// resume in FramePhase::Late order 0, fixed waits in FramePhase::FixedStep; routines of an
// entity end when it is deactivated or destroyed, timers when their component is destroyed.
class RoutineScheduler : public LifecycleListener {
 public:
  RoutineScheduler();
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The current runtime's scheduler, made on first use. Inline: every wait a routine files asks.
  static RoutineScheduler& Get() { return current_ ? *current_ : Make(); }

  RoutineHandle Start(Component& owner, std::string_view name, std::unique_ptr<detail::RoutineBody> body,
                      Routine routine);
  bool Running(const RoutineHandle& handle) const;
  void Stop(const RoutineHandle& handle);
  void Stop(const Component& owner, const RoutineHandle& handle);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  size_t RunningCount() const { return live_; }

  TimerHandle AddTimer(Component& owner, float delay, float period, std::function<void()> fn);
  bool TimerActive(const TimerHandle& handle) const;
  void CancelTimer(const TimerHandle& handle);
  void CancelTimers(const Component& owner);

  // Called from the awaiters while a routine suspends.
  void Park(uint32_t slot, detail::WaitRequest request);
  // A time, frame or fixed-step wait (what most waits are): no predicate, no target. Inline: the
  // path of every such wait, a time wait's filing included.
  void Park(uint32_t slot, detail::WaitKind kind, double seconds) {
    Hot& h = hot_[slot];
    const uint32_t seq = ++h.waitSeq;
    h.parkedStamp = clock_->frameCount;
    DeadlineWheel* wheel;
    double at;
    if (kind == detail::WaitKind::GameTime) {
      wheel = &gameWheel_;
      at = clock_->time + seconds;
    } else if (kind == detail::WaitKind::RealTime) {
      wheel = &realWheel_;
      at = clock_->realTime + seconds;
    } else {
      return ParkListed(slot, kind, seq);
    }
    if (wheel->size() <= 2 * live_ + 1024 && wheel->TryAdd(at, slot, seq)) return;
    FileDeadline(*wheel, at, slot, seq);
  }
  // Starts `child` as a nested step of the routine in `parentSlot`; false when it ended at once.
  bool StartNested(uint32_t parentSlot, Routine::Handle child);

  void OnEntityDeactivated(Entity& entity) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  // What a resume reads, apart from the rest of the record so two share a cache line.
  struct Hot {
    Routine::Handle frame;
    uint64_t parkedStamp = 0;  // the frame (or fixed step) the current wait began in
    uint32_t generation = 1;
    uint32_t waitSeq = 0;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Record {
    std::unique_ptr<detail::RoutineBody> body;
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    std::function<bool()> poll;  // the predicate of a polled wait, while it waits
    uint32_t parent = 0;         // nested routines: the routine awaiting this one as its step
    uint32_t child = 0;
    std::vector<std::pair<uint32_t, uint32_t>> waiters;  // (slot, waitSeq) awaiting this one
  };
  struct Listed {
    uint32_t slot;
    uint32_t waitSeq;
  };
  struct Timer {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    double due;
    double period;  // < 0: runs once
    std::function<void()> fn;
  };

  static RoutineScheduler& Make();
  static inline RoutineScheduler* current_ = nullptr;

  uint32_t NewRecord(const Component& owner, std::string_view name);
  void Step(uint32_t slot);
  // After a step that ended the routine or asked it to stop.
  void Ended(uint32_t slot, Routine::Handle frame);
  void RequestStop(uint32_t slot);
  void Finish(uint32_t slot);
  bool Current(const Listed& l) const;
  void RunFrame();
  void RunFixed();
  void RunWheel(DeadlineWheel& wheel, double now);
  void FileDeadline(DeadlineWheel& wheel, double at, uint32_t slot, uint32_t seq);
  // Stopped routines leave their deadlines behind; they are dropped before they pile up.
  void PruneStale(DeadlineWheel& wheel);
  void ParkListed(uint32_t slot, detail::WaitKind kind, uint32_t seq);
  void RunList(std::vector<Listed>& list, uint64_t stamp, bool poll);
  void DrainReady();
  void RunTimers();
  std::string Describe(const Record& r) const;
  void Forget(const Component* owner, uint32_t slot);

  // By slot (0 is never used). A step may start routines: `hot_` may move then (it is read again
  // after every step), `records_` stays put.
  std::vector<Hot> hot_;
  std::deque<Record> records_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
  DeadlineWheel gameWheel_, realWheel_;
  std::vector<DeadlineWheel::Entry> dueScratch_;  // a wheel's due entries while they resume, kept to allocate nothing
  std::vector<Listed> nextFrame_, fixed_, polled_, ready_;
  std::vector<Timer> timers_;
  uint64_t nextTimerId_ = 1;
  uint64_t fixedCount_ = 0;
  size_t live_ = 0;
  const TimeState* clock_ = nullptr;  // the runtime's, read on every wait filed
  int lateSystem_ = 0;
  int fixedSystem_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace engine
