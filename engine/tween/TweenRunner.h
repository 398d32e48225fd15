#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenLanes.h"

namespace engine {
class Runtime;
}

namespace engine::tween::detail {

class TweenCore;

// Owns every tween of one Runtime and advances them: frame tweens in FramePhase::Late (order
// 10), fixed-step tweens in FramePhase::FixedStep (order 10). It lives as long as its Runtime.
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The runner of the running Runtime, or null when none was installed.
  static TweenRunner* Current();
  // The runner of the running Runtime, installed on first use.
  static TweenRunner& Get();
  static TweenRunner& Install(Runtime& runtime);

  // Takes a new tween: gives it a slot and an owner and queues it on its clock.
  TweenCore* Add(std::unique_ptr<TweenCore> core, const Object* owner);
  // The tween behind a handle, out of its lane (so its own state is whole), or null.
  TweenCore* Find(uint32_t slot, uint64_t serial);
  // The same without taking it out of its lane: for reading what a lane never changes (flags,
  // settings, owner, loop count), never its position.
  TweenCore* Peek(uint32_t slot, uint64_t serial) const;
  // Frees the slot; the object itself is deleted after the running update.
  void Release(TweenCore* core);
  // Takes a tween off the clocks (a sequence drives it from now on).
  void Unqueue(TweenCore* core);
  void SetTick(TweenCore* core, TweenTick tick);
  void Tick(TweenTick tick);

  // Live top-level tweens, in creation order (a snapshot: safe to kill while walking it).
  std::vector<Tween> TopLevel() const;
  size_t CountActive() const;

 private:
  struct Slot {
    std::unique_ptr<TweenCore> core;
    uint64_t serial = 0;
  };
  // A queued tween, with the address its owner had when queued: the walk only fetches it early,
  // so an owner gone since costs a wasted fetch, never a read (liveness goes by the handle).
  // While the tween runs in a lane, its entry there.
  struct Queued {
    TweenCore* core;
    const Object* owner;
    LaneKind lane = LaneKind::None;
    uint32_t laneIndex = 0;
    const void* setter = nullptr;  // in a lane of values through a setter: the setter, which lies in the tween
  };
  void Compact();

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Queued> lists_[2];
  std::vector<std::unique_ptr<TweenCore>> graveyard_;
  bool dirty_ = false;
  int depth_ = 0;
  uint64_t fixedPass_ = 0;
  TweenLanes lanes_;
  // Per clock: Object::ReleaseCount() after the last pass in which none was released, and
  // whether a tween was queued with its owner already gone. Owners are looked up only when
  // either says one may be gone.
  uint64_t releasesSeen_[2] = {UINT64_MAX, UINT64_MAX};
  bool ownerCheckDue_[2] = {false, false};
};

}  // namespace engine::tween::detail
