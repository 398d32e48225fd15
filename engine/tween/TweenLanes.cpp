#include "engine/tween/TweenLanes.h"

#include "engine/core/Transform.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween::detail {
namespace {

// Out-quad, the default, inline; the others through the table of eases.
inline float Eased(Easing easing, float t, float param, float period) {
  return easing == Easing::OutQuad ? t * (2 - t) : engine::Ease(easing, t, param, period);
}

// The eased fraction of a value kind, with the loops of an incremental tween added.
inline float Stacked(float e, int loop, bool incremental) { return incremental ? e + static_cast<float>(loop) : e; }

}  // namespace

template <class V>
uint32_t TweenLanes::Lane<V>::Fill(TweenCore& core) {
  uint32_t k;
  if (core.laneIndex >= 0) {
    k = static_cast<uint32_t>(core.laneIndex);
  } else if (!free.empty()) {
    k = free.back();
    free.pop_back();
  } else {
    k = static_cast<uint32_t>(clocks.size());
    clocks.emplace_back();
    values.emplace_back();
    owners.emplace_back();
  }
  clocks[k] = Clock{core.position,
                    core.windowHi,
                    core.windowBase,
                    core.windowRate,
                    &core,
                    core.timeScale,
                    core.easeParam,
                    core.easePeriod,
                    core.windowLoop,
                    core.easing,
                    core.loopType == LoopType::Yoyo,
                    core.loopType == LoopType::Incremental,
                    core.realTime};
  owners[k] = core.hasOwner ? core.owner : Handle{};
  core.laneIndex = static_cast<int32_t>(k);
  core.inLane = true;
  return k;
}

template <class F>
auto TweenLanes::Visit(LaneKind kind, F&& f) {
  switch (kind) {
    case LaneKind::Float:
      return f(floats_);
    case LaneKind::Vector2:
      return f(vector2s_);
    case LaneKind::Vector3:
      return f(vector3s_);
    case LaneKind::Color:
      return f(colors_);
    case LaneKind::LocalPosition:
    case LaneKind::Position:
    case LaneKind::LocalScale:
      return f(moves_);
    case LaneKind::Rotation:
    case LaneKind::None:
      break;
  }
  return f(turns_);
}

bool TweenLanes::Fits(const TweenCore& c) {
  return c.laneKind != LaneKind::None && !c.inLane && c.parent == nullptr && c.playing && !c.backward &&
         !(c.delayLeft > 0) && c.started && !c.callbacks && !c.curve && !c.killed && !c.done &&
         c.windowLo < c.windowHi && c.position >= c.windowLo && c.position < c.windowHi && c.loopsDone == c.windowLoop;
}

void TweenLanes::Enter(TweenCore& core) {
  switch (core.laneKind) {
    case LaneKind::Float: {
      auto& v = static_cast<ValueTween<float>&>(core);
      floats_.values[floats_.Fill(core)] = {v.start, v.end, &v.set};
      break;
    }
    case LaneKind::Vector2: {
      auto& v = static_cast<ValueTween<Vector2>&>(core);
      vector2s_.values[vector2s_.Fill(core)] = {v.start, v.end, &v.set};
      break;
    }
    case LaneKind::Vector3: {
      auto& v = static_cast<ValueTween<Vector3>&>(core);
      vector3s_.values[vector3s_.Fill(core)] = {v.start, v.end, &v.set};
      break;
    }
    case LaneKind::Color: {
      auto& v = static_cast<ValueTween<Color>&>(core);
      colors_.values[colors_.Fill(core)] = {v.start, v.end, &v.set};
      break;
    }
    case LaneKind::LocalPosition:
    case LaneKind::Position:
    case LaneKind::LocalScale: {
      auto& v = static_cast<ValueTween<Vector3>&>(core);
      moves_.values[moves_.Fill(core)] = {v.start, v.end, static_cast<Transform*>(core.laneTarget)};
      break;
    }
    case LaneKind::Rotation: {
      auto& r = static_cast<RotationTween&>(core);
      turns_.values[turns_.Fill(core)] = {r.path(), r.target, r.local};
      break;
    }
    case LaneKind::None:
      break;
  }
}

void TweenLanes::Leave(TweenCore& core) {
  if (!core.inLane) return;
  const auto k = static_cast<uint32_t>(core.laneIndex);
  Visit(core.laneKind, [&](auto& lane) {
    core.position = lane.clocks[k].position;
    lane.clocks[k].core = nullptr;
  });
  core.inLane = false;
}

void TweenLanes::Free(TweenCore& core) {
  Leave(core);
  if (core.laneIndex < 0) return;
  const auto k = static_cast<uint32_t>(core.laneIndex);
  Visit(core.laneKind, [&](auto& lane) { lane.free.push_back(k); });
  core.laneIndex = -1;
}

// The move of one entry, as TweenCore::AdvanceInWindow then Show do it; `write` sets the value
// for the eased fraction and the loop.
template <class LaneT, class Write>
TweenLanes::Outcome TweenLanes::Run(LaneT& lane, uint32_t k, const TweenCore* core, const Deltas& d, bool checkOwner,
                                    Write write) {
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
  if (c.yoyo && (c.loop & 1)) fraction = 1 - fraction;
  write(lane.values[k], Eased(c.easing, fraction, c.easeParam, c.easePeriod), c.loop, c.incremental);
  return Outcome::Moved;
}

TweenLanes::Outcome TweenLanes::Step(LaneKind kind, uint32_t k, const TweenCore* core, const Deltas& d,
                                     bool checkOwner) {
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
