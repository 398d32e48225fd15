#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

class SequenceCore;

// The flat lane a plain running tween of this kind can be updated in (TweenLanes); set by the
// ready-made tweens that know their target.
enum class LaneKind : uint8_t {
  None,
  Float,          // a float through its setter
  Vector2,        // a Vector2 through its setter
  Vector3,        // a Vector3 through its setter
  Color,          // a Color through its setter
  LocalPosition,  // a transform's, written straight
  Position,
  LocalScale,
  Rotation,  // a transform's turn, world or local
};

// The state and the time driver shared by every kind of tween. A position runs from 0 to
// duration × loops; subclasses turn a position into values (Render).
class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  struct Callbacks {
    std::function<void()> started, updated, loopDone, done, killed;
  };

  // Read on every update: kept together at the front so a running tween costs two cache lines
  // here (the runner walks thousands of them a frame).
  Handle owner;         // set by the runner
  double position = 0;  // 0 .. duration × loops
  // The loop the last move landed in, as the positions clear of its edges (empty at first): a
  // move inside them needs none of the loop bookkeeping. Kept by kinds that show by loop.
  double windowLo = 1, windowHi = 0, windowBase = 0;
  double windowRate = 0;  // 1 / duration: a product where LoopAt divides (the same float but for rounding)
  int windowLoop = 0;
  uint64_t bornFrame = 0;
  float duration = 0;  // one loop
  float timeScale = 1;
  int loops = 1;  // -1 endless
  int loopsDone = 0;
  float easeParam = -1;  // the family's default
  float easePeriod = 0;
  float delayLeft = 0;
  LoopType loopType = LoopType::Restart;
  Easing easing = kDefaultEasing;
  bool hasOwner = false;
  bool realTime = false;
  bool autoKill = true;
  bool started = false;
  bool playing = true;
  bool backward = false;
  bool done = false;
  bool killed = false;
  bool showsByLoop = false;  // Render is LoopAt then Show
  std::unique_ptr<Callbacks> callbacks;
  std::shared_ptr<const EaseCurve> curve;
  uint64_t bornFixedPass = UINT64_MAX;
  LaneKind laneKind = LaneKind::None;
  int32_t laneIndex = -1;      // its entry in the lane, kept from its first entry on so the walk stays in order
  bool inLane = false;         // running there now: the lane has its position
  void* laneTarget = nullptr;  // the transform of the transform kinds

  // Identity (set by the runner) and settings read only now and then.
  uint32_t slot = 0;
  uint64_t serial = 0;
  float delay = 0;
  bool relative = false;
  TweenTick tick = TweenTick::Frame;
  uint8_t idKind = 0;  // 0 none, 1 string, 2 int
  int intId = 0;
  std::string stringId;
  SequenceCore* parent = nullptr;  // set while nested in a sequence

  bool endless() const { return loops < 0; }
  double Total() const { return endless() ? -1.0 : static_cast<double>(duration) * loops; }
  bool OwnerAlive() const { return !hasOwner || Object::Resolve(owner) != nullptr; }
  bool Alive() const { return !killed && OwnerAlive(); }
  Object* ownerObject() const { return hasOwner ? Object::Resolve(owner) : nullptr; }
  Callbacks& EnsureCallbacks();
  Tween handle() const;
  // The live tween behind a handle, or null.
  static TweenCore* Of(const Tween& t) { return t.Core(); }
  // The same, left in its lane: for reading its owner, ids and flags.
  static TweenCore* Peek(const Tween& t) { return t.Peek(); }

  // The eased fraction of a loop fraction.
  float EaseAt(float t) const;
  // Loop index and the fraction of that loop at a position (a position on a loop boundary
  // counts as the end of the earlier loop when moving forward).
  void LoopAt(double pos, bool forward, int& loop, float& fraction) const;

  // Top-level driver: one update of `dt` seconds of its clock.
  void Advance(float dt);
  // Advance for the common case, inline in the runner's walk: playing forward past its delay,
  // no callbacks, landing inside the window. False, having changed nothing, otherwise.
  bool AdvanceInWindow(float dt) {
    if (!playing || backward || delayLeft > 0 || !started || callbacks) return false;
    dt *= timeScale;
    if (!(dt >= 0)) dt = 0;
    const double target = position + dt;
    if (!(target >= windowLo && target < windowHi && loopsDone == windowLoop)) return false;
    position = target;
    Show(windowLoop, static_cast<float>((target - windowBase) * windowRate));
    done = false;
    return true;
  }
  // Captures the start values (once) and reports the start.
  void Start(bool fire);
  // Moves to a position; fires callbacks when `fire`. Returns true when this move finished it.
  bool MoveTo(double target, bool fire);
  // Keeps the window of the loop `pos` lies in, or none when it is near an edge.
  void KeepWindow(double pos);
  // Back to the very start (no callbacks).
  virtual void Rewind();
  void CompleteNow();
  // Kills with the kill callback (unless its owner is gone).
  void KillNow(bool fireKilled);

  // Captures start values the first time the tween starts.
  virtual void Startup() {}
  // Sets the values for a move from `from` to `to` (positions); loop counts before and after.
  virtual void Render(double from, double to, bool forward, int loopsBefore, bool fire) = 0;
  // Sets the values for a loop index and the fraction of that loop (kinds that show by loop).
  virtual void Show(int /*loop*/, float /*fraction*/) {}
  void ForgetWindow() { windowLo = 1, windowHi = 0; }
  // Turns a "to" tween into a "from" tween (value tweens only).
  virtual bool MakeFrom(bool /*relative*/) { return false; }
  virtual bool isSequence() const { return false; }
  // Kills nested tweens too.
  virtual void OnKilled() {}

  // Runs a callback, containing an exception.
  void Fire(std::function<void()> Callbacks::*which, const char* what);
};

}  // namespace engine::tween::detail
