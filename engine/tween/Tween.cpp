/*
 * Carries out handle operations by looking the tween up afresh in the current runner, then reading
 * or changing its core. A handle whose tween is gone gives 0 or false and ignores changes.
 * Playback control, delay, loops and clock go through ControllableCore, which refuses a nested
 * tween because its sequence positions it; easing, ids and callbacks stay open to nested tweens.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using tween::detail::TweenCore;
using tween::detail::TweenRunner;

TweenCore* Tween::Core() const {
  if (serial_ == 0) return nullptr;
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) return nullptr;
  TweenCore* core = runner->Find(slot_, serial_);
  // A core that is killed or has lost its owner reads as gone even if the runner still finds it.
  return core && core->Alive() ? core : nullptr;
}

TweenCore* Tween::Peek() const {
  if (serial_ == 0) return nullptr;
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) return nullptr;
  TweenCore* core = runner->Peek(slot_, serial_);
  return core && core->Alive() ? core : nullptr;
}

TweenCore* Tween::ControllableCore(const char* what) const {
  TweenCore* core = Core();
  if (core && core->parent) {
    Log::Warning(std::string("A tween inside a sequence cannot be controlled on its own: ") + what);
    return nullptr;
  }
  return core;
}

bool Tween::IsActive() const { return Peek() != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* c = Peek();
  // True during the delay as well, since playing is set from the beginning.
  return c && c->playing && !c->done;
}

bool Tween::IsDone() const {
  TweenCore* c = Peek();
  // Outside a sequence, a tween that is not kept shows this only within its done and killed
  // callbacks, as the kill follows at once.
  return c && c->done;
}

bool Tween::IsBackward() const {
  TweenCore* c = Peek();
  return c && c->backward;
}

float Tween::Length(bool includeLoops) const {
  TweenCore* c = Peek();
  if (!c) return 0;
  if (!includeLoops) return c->duration;
  return static_cast<float>(c->Total());
}

float Tween::Position(bool includeLoops) const {
  // Core, not Peek: while a tween runs in a lane, the lane holds its position.
  TweenCore* c = Core();
  if (!c) return 0;
  if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
  int loop;
  float fraction;
  // For 2 s loops, position 5 gives fraction 0.5 and so 1 s. An inner boundary such as 4 gives 2 s
  // when playing forward and 0 when playing backward.
  c->LoopAt(c->position, !c->backward, loop, fraction);
  return fraction * c->duration;
}

int Tween::LoopsDone() const {
  TweenCore* c = Peek();
  return c ? c->loopsDone : 0;
}

float Tween::timeScale() const {
  TweenCore* c = Peek();
  return c ? c->timeScale : 0;
}

Tween& Tween::Delay(float seconds) {
  if (TweenCore* c = ControllableCore("delay")) {
    if (c->started) {
      Log::Warning("A tween's delay cannot change once it has started");
    } else {
      c->delay = seconds > 0 ? seconds : 0;
      c->delayLeft = c->delay;
    }
  }
  return *this;
}

Tween& Tween::Ease(Easing easing) {
  if (TweenCore* c = Core()) {
    c->easing = easing;
    // EaseAt prefers a curve over the easing, so an old curve must go for this one to take effect.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::Ease(Easing easing, float overshootOrAmplitude, float period) {
  if (TweenCore* c = Core()) {
    c->easing = easing;
    c->easeParam = overshootOrAmplitude;
    c->easePeriod = period;
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::Ease(const EaseCurve& curve) {
  if (TweenCore* c = Core()) c->curve = std::make_shared<const EaseCurve>(curve);
  return *this;
}

Tween& Tween::Loop(int count, LoopType type) {
  if (TweenCore* c = ControllableCore("loops")) {
    if (c->started) {
      Log::Warning("A tween's loops cannot change once it has started");
    } else {
      // Any negative count becomes -1 and 0 becomes 1, so Total() is a real length unless the
      // tween is endless.
      c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      c->loopType = type;
    }
  }
  return *this;
}

Tween& Tween::Relative(bool relative) {
  if (TweenCore* c = Core()) c->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (TweenCore* c = Core()) {
    // The flag set by Relative() is dropped even when the change below is refused; this call's own
    // argument goes to MakeFrom.
    c->relative = false;
    if (c->started || !c->MakeFrom(relative)) Log::Warning("Only a value tween that has not started can run from");
  }
  return *this;
}

Tween& Tween::Id(std::string_view id) {
  if (TweenCore* c = Core()) {
    c->stringId = std::string(id);
    c->idKind = 1;
  }
  return *this;
}

Tween& Tween::Id(int id) {
  if (TweenCore* c = Core()) {
    c->intId = id;
    c->idKind = 2;
  }
  return *this;
}

Tween& Tween::TimeScale(float scale) {
  // At 0 the tween stands still while IsPlaying() stays true; negative and NaN scales end up there
  // too.
  if (TweenCore* c = Core()) c->timeScale = scale >= 0 ? scale : 0;
  return *this;
}

Tween& Tween::Tick(TweenTick tick) {
  if (TweenCore* c = ControllableCore("clock"))
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetTick(c, tick);
  return *this;
}

Tween& Tween::RealTime(bool real) {
  if (TweenCore* c = Core()) c->realTime = real;
  return *this;
}

Tween& Tween::KeepWhenDone(bool keep) {
  if (TweenCore* c = Core()) c->autoKill = !keep;
  return *this;
}

Tween& Tween::WhenStarted(std::function<void()> fn) {
  // The first callback allocates the block, after which AdvanceInWindow declines the tween and
  // leaves it to Advance.
  if (TweenCore* c = Core()) c->EnsureCallbacks().started = std::move(fn);
  return *this;
}

Tween& Tween::WhenUpdated(std::function<void()> fn) {
  if (TweenCore* c = Core()) c->EnsureCallbacks().updated = std::move(fn);
  return *this;
}

Tween& Tween::WhenLoopDone(std::function<void()> fn) {
  if (TweenCore* c = Core()) c->EnsureCallbacks().loopDone = std::move(fn);
  return *this;
}

Tween& Tween::WhenDone(std::function<void()> fn) {
  if (TweenCore* c = Core()) c->EnsureCallbacks().done = std::move(fn);
  return *this;
}

Tween& Tween::WhenKilled(std::function<void()> fn) {
  if (TweenCore* c = Core()) c->EnsureCallbacks().killed = std::move(fn);
  return *this;
}

void Tween::Play() {
  if (TweenCore* c = ControllableCore("play")) c->playing = true;
}

void Tween::Pause() {
  if (TweenCore* c = ControllableCore("pause")) c->playing = false;
}

void Tween::PlayForward() {
  if (TweenCore* c = ControllableCore("play forward")) {
    c->backward = false;
    c->playing = true;
  }
}

void Tween::PlayBackward() {
  if (TweenCore* c = ControllableCore("play backward")) {
    // A tween that has not started has nothing to go back to; Advance just pauses it.
    c->backward = true;
    c->playing = true;
  }
}

void Tween::Restart(bool includeDelay) {
  if (TweenCore* c = ControllableCore("restart")) {
    // Rewind leaves started set, so the captured start values are kept and the started callback
    // does not fire again.
    c->Rewind();
    c->delayLeft = includeDelay ? c->delay : 0;
    c->backward = false;
    c->playing = true;
  }
}

void Tween::Complete() {
  if (TweenCore* c = ControllableCore("complete")) c->CompleteNow();
}

void Tween::Kill(bool complete) {
  TweenCore* c = ControllableCore("kill");
  if (!c) return;
  if (complete) {
    c->CompleteNow();
    // CompleteNow has already killed a tween that is not kept; a kept one is only paused and still
    // needs the kill below.
    if (!c->Alive()) return;
  }
  c->KillNow(true);
}

void Tween::Goto(float position, bool andPlay) {
  TweenCore* c = ControllableCore("goto");
  if (!c) return;
  // With three 2 s loops, 6 or more finishes the tween with its callbacks, while 5 lands halfway
  // through the third loop.
  if (!c->endless() && position >= c->Total()) {
    c->CompleteNow();
    return;
  }
  c->delayLeft = 0;
  if (!c->started) {
    // The started callback does fire here, though the move itself is silent.
    c->Start(true);
    if (!c->Alive()) return;
  }
  c->MoveTo(position, false);
  c->playing = andPlay;
}

}  // namespace engine
