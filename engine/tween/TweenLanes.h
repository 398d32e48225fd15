#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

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
  // Takes `core` in (it must fit), into the entry it had before if it had one. Returns the
  // setter its updates call, null for the kinds that write their target straight.
  const void* Enter(TweenCore& core);
  // Hands the entry's position back to the tween; it keeps the entry for its next time in.
  void Leave(TweenCore& core);
  // Leave, and the entry goes back to the lane (the tween is going).
  void Free(TweenCore& core);
  enum class Outcome { Moved, Left, Gone };
  // One update of the entry `core` had when queued: Moved; or Left, having changed nothing, when
  // the move would reach an edge or (`checkOwner`) its owner is gone (the tween is out of the
  // lane then, for its own update to decide); Gone when it had left the entry before. Inline:
  // the runner's walk calls it for thousands of tweens a frame.
  Outcome Step(LaneKind kind, uint32_t index, const TweenCore* core, const Deltas& d, bool checkOwner);

 private:
  // What a move inside the loop reads, in one cache line: the loop's window and how a fraction
  // is eased. A move never goes back, so the window's low edge, passed on entry, is not kept.
  struct alignas(64) Clock {
    double position, hi, base, rate;
    TweenCore* core;  // null once it left
    float timeScale, easeParam, easePeriod;
    // 1 on the way back of a yoyo, else 0: the fraction is |turn - fraction|, with no branch on
    // a parity that differs from tween to tween (the same value as 1 - fraction or fraction).
    float turn;
    int loop;
    Easing easing;
    bool incremental, realTime;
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

// Out-quad, the default, inline; the others through the table of eases.
inline float Eased(Easing easing, float t, float param, float period) {
  return easing == Easing::OutQuad ? t * (2 - t) : engine::Ease(easing, t, param, period);
}

// The eased fraction of a value kind, with the loops of an incremental tween added.
inline float Stacked(float e, int loop, bool incremental) { return incremental ? e + static_cast<float>(loop) : e; }

// The move of one entry, as TweenCore::AdvanceInWindow then Show do it; `write` sets the value
// for the eased fraction and the loop.
template <class LaneT, class Write>
inline TweenLanes::Outcome TweenLanes::Run(LaneT& lane, uint32_t k, const TweenCore* core, const Deltas& d,
                                           bool checkOwner, Write write) {
  Clock& c = lane.clocks[k];
  if (c.core != core) return Outcome::Gone;
  float dt = c.realTime ? d.real : d.game;
  dt *= c.timeScale;
  if (!(dt >= 0)) dt = 0;
  const double target = c.position + dt;
  const Handle owner = checkOwner ? lane.owners[k] : Handle{};
  if (!(target < c.hi) || (owner && !Object::Resolve(owner))) {
    TweenCore& left = *c.core;
    left.position = c.position;
    left.inLane = false;
    c.core = nullptr;
    return Outcome::Left;
  }
  c.position = target;
  float fraction = static_cast<float>((target - c.base) * c.rate);
  fraction = std::fabs(c.turn - fraction);
  write(lane.values[k], Eased(c.easing, fraction, c.easeParam, c.easePeriod), c.loop, c.incremental);
  return Outcome::Moved;
}

[[gnu::always_inline]] inline TweenLanes::Outcome TweenLanes::Step(LaneKind kind, uint32_t k, const TweenCore* core,
                                                                   const Deltas& d, bool checkOwner) {
  switch (kind) {
    case LaneKind::Float:
      return Run(floats_, k, core, d, checkOwner, [](const BySetter<float>& v, float e, int loop, bool inc) {
        (*v.set)(Blend<float>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::Vector2:
      return Run(vector2s_, k, core, d, checkOwner, [](const BySetter<Vector2>& v, float e, int loop, bool inc) {
        (*v.set)(Blend<Vector2>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::Vector3:
      return Run(vector3s_, k, core, d, checkOwner, [](const BySetter<Vector3>& v, float e, int loop, bool inc) {
        (*v.set)(Blend<Vector3>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::Color:
      return Run(colors_, k, core, d, checkOwner, [](const BySetter<Color>& v, float e, int loop, bool inc) {
        (*v.set)(Blend<Color>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::LocalPosition:
      return Run(moves_, k, core, d, checkOwner, [](const OfTransform& v, float e, int loop, bool inc) {
        v.target->SetLocalPosition(Blend<Vector3>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::Position:
      return Run(moves_, k, core, d, checkOwner, [](const OfTransform& v, float e, int loop, bool inc) {
        v.target->SetPosition(Blend<Vector3>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::LocalScale:
      return Run(moves_, k, core, d, checkOwner, [](const OfTransform& v, float e, int loop, bool inc) {
        v.target->SetLocalScale(Blend<Vector3>::Lerp(v.start, v.end, Stacked(e, loop, inc)));
      });
    case LaneKind::Rotation:
      return Run(turns_, k, core, d, checkOwner, [](const Turn& v, float e, int loop, bool inc) {
        RotationTween::Write(*v.target, v.local, v.path.At(e, loop, inc));
      });
    case LaneKind::None:
      break;
  }
  return Outcome::Gone;
}

}  // namespace engine::tween::detail
