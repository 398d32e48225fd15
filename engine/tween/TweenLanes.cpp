/*
 * Moves a tween's running state between its own object and the flat arrays that updates read. The
 * runner asks Fits after a tween's own update; Enter then copies its clock, values and owner into
 * an entry, Leave copies the position back, and Free also gives up the entry's index. laneIndex
 * says which entry a tween holds and inLane whether that entry is current, so a tween can be out
 * of its lane and still hold its index.
 */
#include "engine/tween/TweenLanes.h"

namespace engine::tween::detail {

// Takes the tween's own entry first, then a freed one, and grows only when there is neither. The
// three arrays grow together so that one index serves them all; the caller still has to set
// values[k].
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
  // On an odd loop of a yoyo turn is 1, so a fraction of 0.25 becomes |1 - 0.25| = 0.75; otherwise
  // it stays 0.25.
  clocks[k] =
      Clock{core.position,   core.windowHi,   core.windowBase,
            core.windowRate, &core,           core.timeScale,
            core.easeParam,  core.easePeriod, core.loopType == LoopType::Yoyo && (core.windowLoop & 1) ? 1.0f : 0.0f,
            core.windowLoop, core.easing,     core.loopType == LoopType::Incremental,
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
  // The window is half open: a position at windowLo fits, one at windowHi is already an edge.
  return c.laneKind != LaneKind::None && !c.inLane && c.parent == nullptr && c.playing && !c.backward &&
         !(c.delayLeft > 0) && c.started && !c.callbacks && !c.curve && !c.killed && !c.done &&
         c.windowLo < c.windowHi && c.position >= c.windowLo && c.position < c.windowHi && c.loopsDone == c.windowLoop;
}

const void* TweenLanes::Enter(TweenCore& core) {
  switch (core.laneKind) {
    case LaneKind::Float: {
      auto& v = static_cast<ValueTween<float>&>(core);
      floats_.values[floats_.Fill(core)] = {v.start, v.end, &v.set};
      return &v.set;
    }
    case LaneKind::Vector2: {
      auto& v = static_cast<ValueTween<Vector2>&>(core);
      vector2s_.values[vector2s_.Fill(core)] = {v.start, v.end, &v.set};
      return &v.set;
    }
    case LaneKind::Vector3: {
      auto& v = static_cast<ValueTween<Vector3>&>(core);
      vector3s_.values[vector3s_.Fill(core)] = {v.start, v.end, &v.set};
      return &v.set;
    }
    case LaneKind::Color: {
      auto& v = static_cast<ValueTween<Color>&>(core);
      colors_.values[colors_.Fill(core)] = {v.start, v.end, &v.set};
      return &v.set;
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
  return nullptr;
}

void TweenLanes::Leave(TweenCore& core) {
  if (!core.inLane) return;
  const auto k = static_cast<uint32_t>(core.laneIndex);
  // With core null, a later Step on this entry returns Gone before it touches the values.
  Visit(core.laneKind, [&](auto& lane) {
    core.position = lane.clocks[k].position;
    lane.clocks[k].core = nullptr;
  });
  core.inLane = false;
}

void TweenLanes::Free(TweenCore& core) {
  // Leave reads the entry through laneIndex, so it must run before the index is given up. The -1
  // stops a second call from pushing the same index twice.
  Leave(core);
  if (core.laneIndex < 0) return;
  const auto k = static_cast<uint32_t>(core.laneIndex);
  Visit(core.laneKind, [&](auto& lane) { lane.free.push_back(k); });
  core.laneIndex = -1;
}

}  // namespace engine::tween::detail
