#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// Plain running tweens of the common kinds, held in flat arrays by target type while each moves
// inside one loop, clear of its edges: playing forward, past its delay, started, without
// callbacks or a curve. While a tween is in a lane the lane holds its position, and an update
// reads only the lane's arrays and writes the target, never the tween's own object; it gives the
// values the tween's own update gives. The tween leaves (its position handed back) when a move
// would reach an edge, when its handle is used, and when it is killed or unqueued.
class TweenLanes {
 public:
  struct Deltas {
    float game, real;
  };

  // Whether `core` may run in its lane from now on.
  static bool Fits(const TweenCore& core);
  // Takes `core` in (it must fit), into the entry it had before if it had one.
  void Enter(TweenCore& core);
  // Hands the entry's position back to the tween; it keeps the entry for its next time in.
  void Leave(TweenCore& core);
  // Leave, and the entry goes back to the lane (the tween is going).
  void Free(TweenCore& core);
  enum class Outcome { Moved, Left, Gone };
  // One update of the entry `core` had when queued: Moved; or Left, having changed nothing, when
  // the move would reach an edge or (`checkOwner`) its owner is gone (the tween is out of the
  // lane then, for its own update to decide); Gone when it had left the entry before.
  Outcome Step(LaneKind kind, uint32_t index, const TweenCore* core, const Deltas& d, bool checkOwner);

 private:
  // What a move inside the loop reads, in one cache line: the loop's window and how a fraction
  // is eased. A move never goes back, so the window's low edge, passed on entry, is not kept.
  struct alignas(64) Clock {
    double position, hi, base, rate;
    TweenCore* core;  // null once it left
    float timeScale, easeParam, easePeriod;
    int loop;
    Easing easing;
    bool yoyo, incremental, realTime;
  };
  template <class T>
  struct BySetter {
    T start, end;
    const std::function<void(const T&)>* set;
  };
  struct OfTransform {
    Vector3 start, end;
    Transform* target;
  };
  struct Turn {
    TurnPath path;
    Transform* target;
    bool local;
  };
  template <class V>
  struct Lane {
    std::vector<Clock> clocks;
    std::vector<V> values;
    std::vector<Handle> owners;  // index 0: no owner
    std::vector<uint32_t> free;
    uint32_t Fill(TweenCore& core);
  };

  template <class F>
  auto Visit(LaneKind kind, F&& f);
  template <class LaneT, class Write>
  static Outcome Run(LaneT& lane, uint32_t k, const TweenCore* core, const Deltas& d, bool checkOwner, Write write);

  Lane<BySetter<float>> floats_;
  Lane<BySetter<Vector2>> vector2s_;
  Lane<BySetter<Vector3>> vector3s_;
  Lane<BySetter<Color>> colors_;
  Lane<OfTransform> moves_;  // local positions, positions and local scales
  Lane<Turn> turns_;
};

}  // namespace engine::tween::detail
