#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {
namespace {
TweenRunner* g_runner = nullptr;
// Serials never repeat in a process, so a handle from an earlier Runtime never matches.
uint64_t g_nextSerial = 1;

// The walk is bound by memory, not arithmetic: each tween and the object it drives lie apart on
// the heap. Fetching a few places ahead lets those loads overlap instead of waiting one by one.
constexpr size_t kFetchAhead = 24;
constexpr size_t kTweenBytes = 320;   // what an update reads of a value or rotation tween
constexpr size_t kTargetBytes = 128;  // a transform, placement and all
constexpr size_t kSetterBytes = sizeof(std::function<void(const float&)>);

void Fetch(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
  __builtin_prefetch(c + bytes - 1);  // heap blocks need not start on a line
}
}  // namespace

TweenRunner::TweenRunner() : slots_(1) {}

TweenRunner::~TweenRunner() {
  if (g_runner == this) g_runner = nullptr;
}

TweenRunner* TweenRunner::Current() { return g_runner; }

TweenRunner& TweenRunner::Get() {
  if (g_runner) return *g_runner;
  return Install(Runtime::Get());
}

TweenRunner& TweenRunner::Install(Runtime& runtime) {
  if (g_runner) return *g_runner;
  // The runtime's systems keep the runner alive; it goes when the runtime drops them at its end.
  auto runner = std::make_shared<TweenRunner>();
  g_runner = runner.get();
  runtime.AddSystem(FramePhase::Late, 10, [runner] { runner->Tick(TweenTick::Frame); });
  runtime.AddSystem(FramePhase::FixedStep, 10, [runner] { runner->Tick(TweenTick::FixedStep); });
  return *runner;
}

TweenCore* TweenRunner::Add(std::unique_ptr<TweenCore> core, const Object* owner) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenCore* raw = core.get();
  raw->slot = index;
  raw->serial = g_nextSerial++;
  if (owner) {
    raw->owner = owner->handle();
    raw->hasOwner = true;
  }
  raw->bornFrame = Time::frameCount();
  raw->bornFixedPass = Time::inFixedStep() ? fixedPass_ : UINT64_MAX;
  // An owner already gone (a tween made in its destroy hook) dies at the next pass, as ever.
  if (owner && !Object::Resolve(raw->owner)) ownerCheckDue_[0] = ownerCheckDue_[1] = true;
  slots_[index].core = std::move(core);
  slots_[index].serial = raw->serial;
  lists_[static_cast<int>(raw->tick)].push_back({raw, owner});
  return raw;
}

TweenCore* TweenRunner::Peek(uint32_t slot, uint64_t serial) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.serial == serial ? s.core.get() : nullptr;
}

TweenCore* TweenRunner::Find(uint32_t slot, uint64_t serial) {
  TweenCore* core = Peek(slot, serial);
  if (core) lanes_.Leave(*core);
  return core;
}

void TweenRunner::Release(TweenCore* core) {
  const uint32_t index = core->slot;
  if (index == 0 || index >= slots_.size() || slots_[index].core.get() != core) return;
  lanes_.Free(*core);
  graveyard_.push_back(std::move(slots_[index].core));
  slots_[index].serial = 0;
  free_.push_back(index);
  dirty_ = true;
}

void TweenRunner::Unqueue(TweenCore* core) {
  lanes_.Leave(*core);
  auto& list = lists_[static_cast<int>(core->tick)];
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->core == core) {
      it->core = nullptr;
      dirty_ = true;
      return;
    }
}

void TweenRunner::SetTick(TweenCore* core, TweenTick tick) {
  if (core->tick == tick) return;
  const bool queued = core->parent == nullptr;
  if (queued) Unqueue(core);
  core->tick = tick;
  if (queued) lists_[static_cast<int>(tick)].push_back({core, core->ownerObject()});
  ownerCheckDue_[static_cast<int>(tick)] = true;
}

void TweenRunner::Tick(TweenTick tick) {
  const int which = static_cast<int>(tick);
  auto& list = lists_[which];
  ++depth_;
  const size_t n = list.size();
  const bool fixed = tick == TweenTick::FixedStep;
  const float scale = Time::timeScale();
  const float gameDelta = fixed ? Time::kFixedStep : Time::delta();
  const float realDelta = fixed ? (scale > 0 ? Time::kFixedStep / scale : 0.0f) : Time::unscaledDelta();
  const TweenLanes::Deltas deltas{gameDelta, realDelta};
  const uint64_t frame = Time::frameCount();
  const bool ownerCheckDue = ownerCheckDue_[which];
  ownerCheckDue_[which] = false;
  const uint64_t releasesAtStart = Object::ReleaseCount();
  // A setter or getter threw: the tween's values are unknown, so it goes (no callbacks).
  auto thrown = [](TweenCore* c, const char* what) {
    Log::Error(std::string("Exception in a tween, which is killed") + what);
    c->KillNow(false);
  };
  // Runs one step of the tween; false when it threw (and the tween is gone).
  auto guarded = [&thrown](TweenCore* c, auto&& step) {
    try {
      step();
      return true;
    } catch (const std::exception& e) {
      thrown(c, (std::string(": ") + e.what()).c_str());
    } catch (...) {
      thrown(c, "");
    }
    return false;
  };
  // Callbacks may queue tweens (the list may move): entries are read by index, never kept.
  for (size_t i = 0; i < n; ++i) {
    if (i + kFetchAhead < n) {
      const Queued& ahead = list[i + kFetchAhead];
      // A lane's own arrays are walked in order; its target (a transform owns its tweens) is not.
      if (ahead.lane == LaneKind::None) {
        if (ahead.core) Fetch(ahead.core, kTweenBytes);
      } else if (ahead.setter) {
        Fetch(ahead.setter, kSetterBytes);
      }
      if (ahead.owner) Fetch(ahead.owner, kTargetBytes);
    }
    TweenCore* c = list[i].core;
    if (!c) continue;
    // No owner can be gone while no object was released since the last pass that saw none go.
    const bool checkOwner = ownerCheckDue || Object::ReleaseCount() != releasesSeen_[which];
    if (list[i].lane != LaneKind::None) {
      TweenLanes::Outcome outcome{};
      if (!guarded(c, [&] { outcome = lanes_.Step(list[i].lane, list[i].laneIndex, c, deltas, checkOwner); })) continue;
      if (outcome == TweenLanes::Outcome::Moved) continue;
      // Out of the lane (at an edge, its owner gone, or taken out by its handle): the tween's
      // own update decides.
      list[i].lane = LaneKind::None;
    }
    if (c->killed) continue;
    if (checkOwner && !c->OwnerAlive()) {
      c->KillNow(false);
      continue;
    }
    float dt = c->realTime ? realDelta : gameDelta;
    // A tween made during this frame (or this fixed step) starts counting from now.
    if (fixed ? c->bornFixedPass == fixedPass_ : c->bornFrame == frame) dt = 0;
    if (!guarded(c, [&] {
          if (!c->AdvanceInWindow(dt)) c->Advance(dt);
        }))
      continue;
    if (list[i].core == c && TweenLanes::Fits(*c)) {
      list[i].setter = lanes_.Enter(*c);
      list[i].lane = c->laneKind;
      list[i].laneIndex = static_cast<uint32_t>(c->laneIndex);  // its own entry from then on
    }
  }
  if (Object::ReleaseCount() == releasesAtStart) releasesSeen_[which] = releasesAtStart;
  if (fixed) ++fixedPass_;
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

void TweenRunner::Compact() {
  for (auto& list : lists_)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Queued& q) { return !q.core || q.core->killed; }),
               list.end());
  graveyard_.clear();
  dirty_ = false;
}

std::vector<Tween> TweenRunner::TopLevel() const {
  std::vector<const TweenCore*> cores;
  for (const auto& list : lists_)
    for (const Queued& q : list)
      if (q.core && q.core->Alive()) cores.push_back(q.core);
  std::sort(cores.begin(), cores.end(), [](const TweenCore* a, const TweenCore* b) { return a->serial < b->serial; });
  std::vector<Tween> out;
  out.reserve(cores.size());
  for (const TweenCore* c : cores) out.push_back(c->handle());
  return out;
}

size_t TweenRunner::CountActive() const {
  size_t n = 0;
  for (const auto& list : lists_)
    for (const Queued& q : list)
      if (q.core && q.core->Alive()) ++n;
  return n;
}

}  // namespace engine::tween::detail
