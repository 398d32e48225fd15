/*
 * Drives one tween through time. Advance scales the clock's delta, uses up the delay, captures the
 * start values once and hands a target to MoveTo, which settles the loop count, has the subclass
 * render and fires the callbacks; at the end the tween is killed or paused. Callbacks may kill the
 * tween, so its state is checked again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine::tween::detail {
namespace {
// In seconds: how close to a loop edge, the end or the end of the delay counts as being there.
constexpr double kSnap = 1e-6;
}  // namespace

TweenCore::Callbacks& TweenCore::EnsureCallbacks() {
  if (!callbacks) callbacks = std::make_unique<Callbacks>();
  return *callbacks;
}

Tween TweenCore::handle() const {
  Tween t;
  t.slot_ = slot;
  t.serial_ = serial;
  return t;
}

float TweenCore::EaseAt(float t) const {
  if (curve) return curve->Evaluate(t);
  return engine::Ease(easing, t, easeParam, easePeriod);
}

void TweenCore::LoopAt(double pos, bool forward, int& loop, float& fraction) const {
  // Zero-length loops give no position to divide, so the count of loops done decides.
  if (duration <= 0) {
    loop = loopsDone > 0 ? loopsDone - 1 : 0;
    fraction = loopsDone > 0 ? 1.0f : 0.0f;
    return;
  }
  const double d = duration;
  double k = std::floor(pos / d);
  double local = pos - k * d;
  // With three 2 s loops, position 6 would be loop 3 and is held at the end of loop 2. Position 4
  // is the end of loop 1 going forward and the start of loop 2 going backward.
  if (!endless() && k >= loops) {
    k = loops - 1;
    local = d;
  } else if (forward && k > 0 && local <= d * 1e-9) {
    k -= 1;
    local = d;
  }
  loop = static_cast<int>(k);
  fraction = static_cast<float>(local / d);
}

void TweenCore::Fire(std::function<void()> Callbacks::*which, const char* what) {
  if (!callbacks || !(callbacks.get()->*which) || !Alive()) return;
  // Copied: the callback may kill this tween or replace its own callbacks.
  std::function<void()> fn = callbacks.get()->*which;
  // An escaping exception would unwind through MoveTo and a sequence driving this tween, leaving
  // the move half done.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in tween callback ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Exception in tween callback ") + what);
  }
}

void TweenCore::Start(bool fire) {
  if (started) return;
  // Set first, so that a started callback which calls Goto or Complete does not capture the start
  // values again.
  started = true;
  Startup();
  if (fire) Fire(&Callbacks::started, "started");
}

void TweenCore::Advance(float dt) {
  // The runner has checked the owner just before.
  if (!playing || killed) return;
  dt *= timeScale;
  // Written this way round to turn NaN into 0 as well as negative values.
  if (!(dt >= 0)) dt = 0;
  if (!backward) {
    if (delayLeft > 0) {
      delayLeft -= dt;
      if (delayLeft > kSnap) return;
      // Time left over goes into the motion: 0.1 of delay and a dt of 0.25 leave 0.15.
      dt = -delayLeft;
      delayLeft = 0;
    }
    if (!started) {
      Start(true);
      if (!Alive()) return;
    }
    const bool finished = MoveTo(position + dt, true);
    if (finished && Alive()) {
      if (autoKill)
        KillNow(true);
      else
        playing = false;
    }
  } else {
    if (!started) {
      playing = false;
      return;
    }
    // MoveTo stops at 0, and reaching the start only pauses the tween, whatever autoKill says.
    MoveTo(position - dt, true);
    if (Alive() && position <= 0) playing = false;
  }
}

bool TweenCore::MoveTo(double target, bool fire) {
  if (target >= windowLo && target < windowHi && loopsDone == windowLoop) {
    // Inside the loop of the last move, clear of its edges: no snapping, no loop counted, not the
    // end; the fraction is the one LoopAt gives.
    position = target;
    Show(windowLoop, static_cast<float>((target - windowBase) * windowRate));
    if (killed) return false;
    if (fire && callbacks) {
      if (!OwnerAlive()) return false;
      Fire(&Callbacks::updated, "updated");
      if (!Alive()) return false;
    }
    done = false;
    return false;
  }
  const double total = Total();
  // Float deltas add up a hair short of whole loops (5 fixed steps of 0.02 s make 0.0999999978).
  if (duration > 0) {
    // For 0.5 s loops, 1.4999999 is taken as 1.5, so three loops are counted and not two.
    const double k = std::round(target / duration);
    if (std::abs(target - k * duration) < kSnap) target = k * duration;
  }
  if (!endless() && target >= total - kSnap) target = total;
  if (target < 0) target = 0;
  const double from = position;
  // Standing still counts as forward, so a zero-length tween can finish on a move from 0 to 0.
  const bool forward = target >= from;
  const int loopsBefore = loopsDone;
  int loopsAfter;
  if (duration > 0) {
    if (!endless() && target >= total) {
      loopsAfter = loops;
    } else {
      loopsAfter = static_cast<int>(std::floor(target / duration));
      if (!endless() && loopsAfter >= loops) loopsAfter = loops - 1;
    }
  } else {
    // Zero-length loops: a forward move finishes them all (endless ones one at a time).
    loopsAfter = forward ? (endless() ? loopsBefore + 1 : loops) : 0;
  }
  // Stored before Render, which may read loopsDone, as a zero-length sequence does.
  position = target;
  loopsDone = loopsAfter;
  KeepWindow(target);
  Render(from, target, forward, loopsBefore, fire);
  if (killed) return false;
  if (fire && callbacks) {
    if (!OwnerAlive()) return false;
    Fire(&Callbacks::updated, "updated");
    // One call for each loop finished: moving from 0.5 to 2.5 in 1 s loops fires it twice.
    if (forward)
      for (int i = loopsBefore; i < loopsAfter && Alive(); ++i) Fire(&Callbacks::loopDone, "loop done");
    if (!Alive()) return false;
  }
  const bool reachedEnd = !endless() && forward && target >= total;
  // The done flag keeps the callback from repeating while the tween rests at its end; moving back
  // clears it.
  if (reachedEnd && !done) {
    done = true;
    if (fire) Fire(&Callbacks::done, "done");
    return true;
  }
  if (!reachedEnd) done = false;
  return false;
}

void TweenCore::KeepWindow(double pos) {
  ForgetWindow();
  if (!showsByLoop || duration <= 0) return;
  const double d = duration;
  const double k = std::floor(pos / d);
  // Far enough from the edges that neither snapping nor a rounded division can reach them.
  const double margin = 2 * std::max(kSnap, d * 1e-9);
  if (k < 0 || k > 1e6 || k != loopsDone) return;
  // For 2 s loops and position 2.5, k is 1 and the window runs from 2.000002 to 3.999998 with a
  // rate of 0.5, so a target of 3 gives fraction 0.5.
  const double lo = k * d + margin;
  const double hi = std::min((k + 1) * d, endless() ? HUGE_VAL : Total()) - margin;
  if (!(pos >= lo && pos < hi)) return;
  windowLo = lo;
  windowHi = hi;
  windowBase = k * d;
  windowRate = 1 / d;
  windowLoop = static_cast<int>(k);
}

void TweenCore::Rewind() {
  if (!started) return;
  const double from = position;
  const int loopsBefore = loopsDone;
  position = 0;
  loopsDone = 0;
  done = false;
  Render(from, 0, false, loopsBefore, false);
}

void TweenCore::CompleteNow() {
  if (!Alive() || done) return;
  delayLeft = 0;
  if (!started) {
    Start(true);
    if (!Alive()) return;
  }
  if (endless()) {
    // Finish the running loop and stop there.
    const double end = duration > 0 ? (std::floor(position / duration) + 1) * duration : position;
    MoveTo(end, true);
    if (!Alive()) return;
    // MoveTo never reports an end for an endless tween, so the finish is marked and fired here.
    done = true;
    Fire(&Callbacks::done, "done");
  } else {
    MoveTo(Total(), true);
  }
  if (!Alive()) return;
  if (autoKill)
    KillNow(true);
  else
    playing = false;
}

void TweenCore::KillNow(bool fireKilled) {
  if (killed) return;
  // Fired before killed is set, because Fire skips a tween that is not alive.
  if (fireKilled && OwnerAlive()) Fire(&Callbacks::killed, "killed");
  if (killed) return;
  killed = true;
  OnKilled();
  if (TweenRunner* runner = TweenRunner::Current()) runner->Release(this);
}

}  // namespace engine::tween::detail
