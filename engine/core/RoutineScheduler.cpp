/*
 * Keeps coroutines in numbered slots and resumes them from two runtime systems, one late in the
 * frame and one in the fixed step. A routine is stepped at once when started; when it suspends,
 * Park files its slot and a wait number in a wheel, a list or another routine's waiters, and a
 * later pass steps it again. Entries of a wait cut short are not searched out: the passes skip
 * those whose wait number no longer matches. Finish retires a slot and queues its waiters on
 * ready_, which is drained between passes. Timers sit in a separate list and run after the frame's
 * waits.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Float frame deltas summed in double land a hair short of round deadlines.
constexpr double kTimeSlack = 1e-6;
// Bounds the catching up of a repeating timer: a 1 ms timer after a 0.25 s frame is due about 250
// times, runs 100 times and stays due for the next frame.
constexpr int kMaxTimerRunsPerFrame = 100;

// The pointer must not be null, since rethrowing a null one is undefined; Ended tests it before
// calling.
std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

RoutineScheduler::RoutineScheduler() {
  current_ = this;
  // Fills slot 0 in both tables, so that 0 can mean no parent, no child and, in a handle, no
  // routine.
  hot_.emplace_back();
  records_.emplace_back();
  Runtime& rt = Runtime::Get();
  clock_ = &rt.time();
  lateSystem_ = rt.AddSystem(FramePhase::Late, 0, [this] { RunFrame(); });
  fixedSystem_ = rt.AddSystem(FramePhase::FixedStep, 0, [this] { RunFixed(); });
  rt.AddLifecycleListener(this);
}

RoutineScheduler::~RoutineScheduler() {
  // Must come first: destroying a frame runs the destructors of its locals, and a Start from one
  // of them would grow hot_ under the loop below. With the flag set, Start, Stop and AddTimer
  // return at once.
  shuttingDown_ = true;
  for (Hot& h : hot_)
    if (h.frame) {
      h.frame.destroy();
      h.frame = {};
    }
  timers_.clear();
  if (Runtime::Exists()) {
    Runtime& rt = Runtime::Get();
    rt.RemoveSystem(lateSystem_);
    rt.RemoveSystem(fixedSystem_);
    rt.RemoveLifecycleListener(this);
  }
  if (current_ == this) current_ = nullptr;
}

RoutineScheduler& RoutineScheduler::Make() { return Runtime::Get().Service<RoutineScheduler>(); }

// ---- starting and stepping ----

uint32_t RoutineScheduler::NewRecord(const Component& owner, std::string_view name) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    hot_.emplace_back();
    records_.emplace_back();
  }
  // generation and waitSeq are not reset on reuse, so handles and filed entries of the slot's
  // former routine do not match the new one.
  Hot& h = hot_[slot];
  h.alive = true;
  h.running = h.stopRequested = false;
  Record& r = records_[slot];
  r.owner = &owner;
  r.ownerRef = const_cast<Component*>(&owner);
  r.name.assign(name);
  r.parent = r.child = 0;
  r.poll = nullptr;
  r.waiters.clear();
  byOwner_[&owner].push_back(slot);
  ++live_;
  return slot;
}

// Runs the routine up to its first wait before returning; one that ends by then gives a handle
// that already reads as not running. A refused start gives an empty handle.
RoutineHandle RoutineScheduler::Start(Component& owner, std::string_view name,
                                      std::unique_ptr<detail::RoutineBody> body, Routine routine) {
  if (shuttingDown_) return {};
  if (!owner.hasEntity()) {
    Log::Error("StartRoutine: a " + owner.TypeName() + " without an entity starts no routine");
    return {};
  }
  if (!owner.entity().activeInHierarchy() || owner.entity().isTemplate() || owner.entity().isDestroyed()) {
    Log::Error("StartRoutine: " + owner.entity().name() + " (" + owner.TypeName() +
               ") is not active; the routine was not started");
    return {};
  }
  if (body) {
    try {
      routine = body->Start();
    } catch (const std::exception& e) {
      Log::Error("Exception starting a routine of " + owner.entity().name() + ": " + e.what());
      return {};
    }
  }
  Routine::Handle frame = routine.Release();
  if (!frame) return {};
  const uint32_t slot = NewRecord(owner, name);
  hot_[slot].frame = frame;
  records_[slot].body = std::move(body);
  // Set before the first step, in which a wait may already have to be filed under this slot.
  frame.promise().slot = slot;
  // Taken before the step: if the routine ends in it, the generation goes up, and a handle read
  // afterwards could match the slot's next routine.
  const RoutineHandle handle(slot, hot_[slot].generation);
  Step(slot);
  return handle;
}

// Gives the child a record of its own with the parent's owner and an empty name, and steps it
// inside the parent's step. StopNamed on the parent reaches it through the parent's child link.
bool RoutineScheduler::StartNested(uint32_t parentSlot, Routine::Handle child) {
  if (hot_[parentSlot].stopRequested) {
    child.destroy();  // a stopped routine starts nothing more; it ends at this wait
    return true;
  }
  const uint32_t slot = NewRecord(*records_[parentSlot].owner, {});
  hot_[slot].frame = child;
  records_[slot].parent = parentSlot;
  child.promise().slot = slot;
  // Remembered because the child may end in its first step and its slot be taken by another
  // routine; alive alone would not show that.
  const uint32_t generation = hot_[slot].generation;
  Step(slot);
  const Hot& h = hot_[slot];  // the step may have started routines (the table may have moved)
  if (!h.alive || h.generation != generation) return false;
  // Still running: the parent waits for it; stopping the parent stops it too.
  records_[parentSlot].child = slot;
  detail::WaitRequest wait;
  wait.kind = detail::WaitKind::Routine;
  wait.target = RoutineHandle(slot, h.generation);
  Park(parentSlot, std::move(wait));
  return true;
}

// Resumes the routine until its next wait or its end. The frame handle is copied out because hot_
// may move meanwhile.
void RoutineScheduler::Step(uint32_t slot) {
  Hot& h = hot_[slot];
  if (!h.alive || !h.frame) return;
  // While this is set, RequestStop leaves only a flag, since a coroutine must not be destroyed
  // while it executes. The slot therefore still belongs to this routine after the resume.
  h.running = true;
  const Routine::Handle frame = h.frame;
  frame.resume();
  Hot& after = hot_[slot];  // the step may have started routines (the table may have moved)
  after.running = false;
  if (frame.done() || after.stopRequested) [[unlikely]]
    Ended(slot, frame);
}

// An exception is logged here and goes no further: a routine awaiting this one resumes as if it
// had ended normally.
void RoutineScheduler::Ended(uint32_t slot, Routine::Handle frame) {
  if (frame.done() && frame.promise().error)
    Log::Error("Exception in " + Describe(records_[slot]) + ": " + What(frame.promise().error));
  Finish(slot);
}

std::string RoutineScheduler::Describe(const Record& r) const {
  std::string who = "a destroyed component";
  if (Component* c = r.ownerRef.Get()) who = c->entity().name() + " (" + c->TypeName() + ")";
  return (r.name.empty() ? std::string("routine") : "routine '" + r.name + "'") + " of " + who;
}

void RoutineScheduler::ParkListed(uint32_t slot, detail::WaitKind kind, uint32_t seq) {
  switch (kind) {
    case detail::WaitKind::NextFrame:
      nextFrame_.push_back({slot, seq});
      break;
    case detail::WaitKind::FixedStep:
      // Replaces the frame count stamped by Park, because RunFixed compares against the number of
      // fixed steps.
      hot_[slot].parkedStamp = fixedCount_;
      fixed_.push_back({slot, seq});
      break;
    default:
      ready_.push_back({slot, seq});
      break;
  }
}

void RoutineScheduler::Park(uint32_t slot, detail::WaitRequest request) {
  switch (request.kind) {
    case detail::WaitKind::Poll: {
      Hot& h = hot_[slot];
      const uint32_t seq = ++h.waitSeq;
      // RunList holds the entry back while this equals the current frame, so it tests the
      // predicate from the next frame on.
      h.parkedStamp = clock_->frameCount;
      records_[slot].poll = std::move(request.poll);
      polled_.push_back({slot, seq});
      break;
    }
    case detail::WaitKind::Routine: {
      Hot& h = hot_[slot];
      const uint32_t seq = ++h.waitSeq;
      h.parkedStamp = clock_->frameCount;
      const RoutineHandle& t = request.target;
      // A target that has ended or was asked to stop gets no waiter; the slot resumes at the next
      // drain instead.
      if (Running(t))
        records_[t.slot_].waiters.emplace_back(slot, seq);
      else
        ready_.push_back({slot, seq});
      break;
    }
    default:
      Park(slot, request.kind, request.seconds);
      break;
  }
}

void RoutineScheduler::FileDeadline(DeadlineWheel& wheel, double at, uint32_t slot, uint32_t seq) {
  // A live routine has at most one current wait, so above this size more than half the entries are
  // stale. With 100 live routines the scan starts once the wheel holds 1225 entries.
  if (wheel.size() > 2 * live_ + 1024) PruneStale(wheel);
  wheel.Add(at, slot, seq);
}

void RoutineScheduler::PruneStale(DeadlineWheel& wheel) {
  wheel.Prune([this](const DeadlineWheel::Entry& d) {
    const Hot& h = hot_[d.slot];
    return !h.alive || h.waitSeq != d.waitSeq;
  });
}

// ---- stopping ----

bool RoutineScheduler::Running(const RoutineHandle& h) const {
  if (h.slot_ == 0 || h.slot_ >= hot_.size()) return false;
  const Hot& r = hot_[h.slot_];
  // A routine asked to stop reads as not running at once, although its code goes on to its next
  // wait.
  return r.alive && r.generation == h.generation_ && !r.stopRequested;
}

void RoutineScheduler::RequestStop(uint32_t slot) {
  Hot& h = hot_[slot];
  if (!h.alive) return;
  if (h.running) {
    h.stopRequested = true;  // ends at its next wait
    return;
  }
  // A suspended routine ends right here; its locals are destroyed before this returns.
  Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
  Hot& h = hot_[slot];
  if (!h.alive) return;
  // Cleared, with the generation raised, before any outside code can run: destructors reached from
  // here see the routine as ended, and a second Finish returns at once.
  h.alive = false;
  ++h.generation;
  --live_;
  Record& r = records_[slot];
  if (r.child) {
    // The child goes down with its parent. Its Finish still queues the parent on ready_, where the
    // entry is skipped because the parent is no longer alive.
    const uint32_t child = r.child;
    r.child = 0;
    if (records_[child].parent == slot) RequestStop(child);
  }
  Routine::Handle frame = std::exchange(hot_[slot].frame, {});
  std::unique_ptr<detail::RoutineBody> body = std::move(r.body);
  std::vector<std::pair<uint32_t, uint32_t>> waiters = std::move(r.waiters);
  r.waiters.clear();
  r.poll = nullptr;
  if (r.parent) {
    Record& p = records_[r.parent];
    if (p.child == slot) p.child = 0;
    r.parent = 0;
  }
  Forget(r.owner, slot);
  r.owner = nullptr;
  r.ownerRef = nullptr;
  if (frame) frame.destroy();
  // The closure goes after the frame, whose locals may still refer to its captures while they are
  // destroyed.
  body.reset();
  // Waiters are only queued, so a chain of routines ending one after another does not deepen the
  // stack.
  for (const auto& [w, seq] : waiters) ready_.push_back({w, seq});
  // Freed last, so a routine started by one of the destructors above cannot get this slot while it
  // is being cleared.
  freeSlots_.push_back(slot);
}

// Fills the gap with the last slot instead of shifting, so the order of an owner's slots is not
// kept.
void RoutineScheduler::Forget(const Component* owner, uint32_t slot) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  auto& slots = it->second;
  auto pos = std::find(slots.begin(), slots.end(), slot);
  if (pos != slots.end()) {
    *pos = slots.back();
    slots.pop_back();
  }
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  if (!shuttingDown_ && Running(h)) RequestStop(h.slot_);
}

void RoutineScheduler::Stop(const Component& owner, const RoutineHandle& h) {
  if (!shuttingDown_ && Running(h) && records_[h.slot_].owner == &owner) RequestStop(h.slot_);
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
  if (shuttingDown_) return;
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  // Handles are collected first because each stop changes the owner's slot list through Forget. A
  // routine that ended through an earlier stop fails the generation test and is passed over.
  // StopAll does the same.
  std::vector<RoutineHandle> named;
  for (uint32_t slot : it->second)
    if (records_[slot].name == name) named.push_back(RoutineHandle(slot, hot_[slot].generation));
  for (const RoutineHandle& h : named) Stop(h);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (shuttingDown_) return;
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  std::vector<RoutineHandle> all;
  for (uint32_t slot : it->second) all.push_back(RoutineHandle(slot, hot_[slot].generation));
  for (const RoutineHandle& h : all) Stop(h);
}

// Timers are left alone and go on firing while the entity is inactive.
void RoutineScheduler::OnEntityDeactivated(Entity& entity) {
  for (const auto& c : entity.components()) StopAll(*c);
}

void RoutineScheduler::OnComponentDestroyed(Component& component) {
  StopAll(component);
  CancelTimers(component);
  // The entry stays while a component lives, so starting its next routine allocates nothing.
  auto it = byOwner_.find(&component);
  // A routine that is still executing has only been flagged, so its slot remains listed until
  // Finish.
  if (it != byOwner_.end() && it->second.empty()) byOwner_.erase(it);
}

// ---- resuming ----

bool RoutineScheduler::Current(const Listed& l) const {
  const Hot& h = hot_[l.slot];
  return h.alive && h.waitSeq == l.waitSeq && !h.running;
}

void RoutineScheduler::RunWheel(DeadlineWheel& wheel, double now) {
  const uint64_t frame = Time::frameCount();
  // The due entries are taken first, in deadline order (a bucket passed whole is handed over as
  // it is), then resumed with the records and frames of those a few places ahead fetched: each
  // routine's state lies apart on the heap, and the walk would otherwise wait on memory routine
  // by routine. Waits filed while they run end in a later frame, so none of them is due now.
  std::vector<DeadlineWheel::Entry> due;
  due.swap(dueScratch_);
  due.clear();
  wheel.TakeDue(now + kTimeSlack, due);
  // The slot entry is fetched 8 places ahead so that it is at hand when its frame pointer is read
  // 4 places ahead.
  constexpr size_t kRecordAhead = 8, kFrameAhead = 4;
  const size_t count = due.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kRecordAhead < count) __builtin_prefetch(&hot_[due[i + kRecordAhead].slot]);
    if (i + kFrameAhead < count)
      if (const Routine::Handle f = hot_[due[i + kFrameAhead].slot].frame) __builtin_prefetch(f.address());
    const DeadlineWheel::Entry& d = due[i];
    const Hot& h = hot_[d.slot];
    if (!h.alive || h.waitSeq != d.waitSeq || h.running) continue;  // stopped, or moved on
    // A wait of 0 seconds filed in this frame's Update is already due here, yet resumes in the
    // next frame.
    if (h.parkedStamp == frame) {
      wheel.Put(d);  // a wait begun this frame ends in a later one
      continue;
    }
    Step(d.slot);
  }
  due.clear();
  dueScratch_.swap(due);
}

// stamp is the counter the list's waits were marked with: the frame count, or for fixed_ the
// fixed-step count. Entries marked with the current value go back for the next pass.
void RoutineScheduler::RunList(std::vector<Listed>& list, uint64_t stamp, bool poll) {
  std::vector<Listed> batch;
  // Emptied first, so waits filed by the routines stepped here collect in the list instead of
  // changing the batch being walked.
  batch.swap(list);
  for (const Listed& l : batch) {
    if (!Current(l)) continue;
    if (hot_[l.slot].parkedStamp == stamp) {
      list.push_back(l);
      continue;
    }
    if (poll) {
      Record& r = records_[l.slot];
      bool done = false;
      try {
        done = r.poll();
      } catch (const std::exception& e) {
        Log::Error("Exception in the wait of " + Describe(r) + ": " + e.what());
        // A predicate that throws ends its routine; the entry is not put back.
        RequestStop(l.slot);
        continue;
      }
      if (!done) {
        list.push_back(l);
        continue;
      }
      r.poll = nullptr;  // the wait is over: what it held goes now
    }
    Step(l.slot);
  }
}

// Repeats until nothing is queued, so chains resolve in one call: if A awaits B and B awaits C,
// the end of C resumes B in one round and, if B then ends, A in the next.
void RoutineScheduler::DrainReady() {
  while (!ready_.empty()) {
    std::vector<Listed> batch;
    batch.swap(ready_);
    for (const Listed& l : batch)
      if (Current(l)) Step(l.slot);
  }
}

void RoutineScheduler::RunFrame() {
  // Picks up routines whose target ended since the last pass, for instance one stopped in an
  // Update. The later drains let waiters resume in the same frame as the end they waited for.
  DrainReady();
  RunWheel(gameWheel_, Time::time());
  RunWheel(realWheel_, Time::realTime());
  RunList(nextFrame_, Time::frameCount(), false);
  RunList(polled_, Time::frameCount(), true);
  DrainReady();
  RunTimers();
  DrainReady();
}

void RoutineScheduler::RunFixed() {
  // Raised before the list runs: a wait filed while the count was 7 resumes in the pass that makes
  // it 8.
  ++fixedCount_;
  RunList(fixed_, fixedCount_, false);
  DrainReady();
}

// ---- timers ----

TimerHandle RoutineScheduler::AddTimer(Component& owner, float delay, float period, std::function<void()> fn) {
  // The empty handle has id 0, which matches no timer, as ids start at 1.
  if (shuttingDown_ || !fn) return TimerHandle();
  if (!owner.hasEntity()) {
    Log::Error(std::string(period < 0 ? "After" : "Repeat") + ": a " + owner.TypeName() +
               " without an entity starts no timer");
    return TimerHandle();
  }
  const uint64_t id = nextTimerId_++;
  // A negative delay counts as 0. Of a negative period only the sign matters: the timer runs once.
  timers_.push_back(Timer{id, &owner, Ref<Component>(&owner), Time::time() + std::max(0.0f, delay),
                          std::max(-1.0f, period), std::move(fn)});
  return TimerHandle(id);
}

bool RoutineScheduler::TimerActive(const TimerHandle& h) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == h.id_ && t.fn; });
}

// Clears only the callback. RunTimers erases the entry at its end, so cancelling from inside a
// callback shifts nothing.
void RoutineScheduler::CancelTimer(const TimerHandle& h) {
  for (Timer& t : timers_)
    if (t.id == h.id_) t.fn = nullptr;
}

void RoutineScheduler::CancelTimers(const Component& owner) {
  for (Timer& t : timers_)
    if (t.owner == &owner) t.fn = nullptr;
}

void RoutineScheduler::RunTimers() {
  const double now = Time::time() + kTimeSlack;
  // Holds ids, not pointers, because a callback may add timers and move the vector. Timers added
  // meanwhile wait for the next frame, even with no delay.
  std::vector<std::pair<double, uint64_t>> due;
  for (const Timer& t : timers_)
    if (t.fn && t.due <= now) due.emplace_back(t.due, t.id);
  std::sort(due.begin(), due.end());
  for (const auto& [at, id] : due) {
    // A repeating timer catches up before the next timer's turn: due at 1.0 with a period of 0.1
    // and now at 1.25, it runs three times and is next due at 1.3.
    for (int runs = 0; runs < kMaxTimerRunsPerFrame; ++runs) {
      auto it = std::find_if(timers_.begin(), timers_.end(), [id = id](const Timer& t) { return t.id == id; });
      if (it == timers_.end() || !it->fn || it->due > now) break;
      // Copied, because the callback may cancel its own timer or move the vector while it runs.
      // The timer is also advanced before the call, so a throw does not repeat the same deadline.
      std::function<void()> fn = it->fn;
      const Ref<Component> owner = it->ownerRef;
      if (it->period < 0)
        it->fn = nullptr;
      else if (it->period > 0)
        it->due += it->period;
      else
        it->due = now + kTimeSlack;  // a period of 0 runs once a frame
      try {
        fn();
      } catch (const std::exception& e) {
        Component* c = owner.Get();
        Log::Error("Exception in a timer of " + (c ? c->entity().name() : std::string("a destroyed component")) + ": " +
                   e.what());
      }
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.fn; }), timers_.end());
}

}  // namespace engine
