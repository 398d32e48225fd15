/*
 * Plays nested tweens and callbacks along one timeline. Insertion fixes each item's start and
 * length and is refused once the sequence has started. Render then turns a position into a loop
 * and a timeline time, and Drive moves the items there; curLoop_ and tl_ remember where the last
 * move left them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::tween::detail {
namespace {
// A callback placed on a timeline: a zero-length tween whose "done" is the callback.
class CallbackCore : public TweenCore {
 public:
  // Nothing to show: for a zero length, MoveTo(0) already reaches the end and fires done.
  void Render(double, double, bool, int, bool) override {}
};
}  // namespace

bool SequenceCore::Insert(double at, TweenCore* child) {
  if (started) {
    Log::Error("A tween cannot be added to a sequence that has already started");
    return false;
  }
  if (child->endless()) {
    Log::Warning("An endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  child->ForgetWindow();
  if (at < 0) at = 0;
  // Drive never counts delayLeft, so the delay goes into the start: at 2 with a delay of 0.5 and a
  // length of 1, the item runs from 2.5 to 3.5.
  const double start = at + child->delay;
  const double length = child->Total();
  child->delayLeft = 0;
  child->parent = this;
  items_.push_back(Item{child, start, length});
  lastStart = at;
  ExtendTo(start + length);
  return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
  if (started) {
    Log::Error("A callback cannot be added to a sequence that has already started");
    return;
  }
  if (at < 0) at = 0;
  auto cb = std::make_unique<CallbackCore>();
  cb->EnsureCallbacks().done = std::move(fn);
  cb->parent = this;
  items_.push_back(Item{cb.get(), at, 0});
  callbacks_.push_back(std::move(cb));
  lastStart = at;
  ExtendTo(at);
}

void SequenceCore::ExtendTo(double end) {
  end_ = std::max(end_, end);
  duration = static_cast<float>(end_);
}

double SequenceCore::TimelineAt(int loop, float fraction) const {
  // Odd yoyo loops read the timeline in reverse: with an end of 4 and linear easing, fraction 0.25
  // of loop 1 gives 3.
  if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
  return end_ * EaseAt(fraction);
}

void SequenceCore::Render(double /*from*/, double to, bool forward, int loopsBefore, bool fire) {
  if (end_ <= 0) {
    // A zero-length timeline: every finished loop runs its items once.
    if (!forward) {
      Drive(tl_, -1, false);
      return;
    }
    for (int i = loopsBefore; i < loopsDone && Alive(); ++i) {
      Drive(tl_, -1, false);
      Drive(0, 0, fire);
    }
    return;
  }
  int loop;
  float fraction;
  LoopAt(to, forward, loop, fraction);
  const bool yoyo = loopType == LoopType::Yoyo;
  // Loops jumped over are played out one by one, so callbacks on their forward passes still fire.
  // A yoyo needs no reset, as its next loop turns back from where the items stand.
  while (curLoop_ < loop && Alive()) {
    Drive(tl_, TimelineAt(curLoop_, 1), fire);
    ++curLoop_;
    if (!yoyo) Drive(tl_, -1, false);
  }
  while (curLoop_ > loop && Alive()) {
    Drive(tl_, TimelineAt(curLoop_, 0), fire);
    --curLoop_;
    if (!yoyo) Drive(tl_, end_, false);
  }
  if (Alive()) Drive(tl_, TimelineAt(loop, fraction), fire);
}

void SequenceCore::Drive(double from, double to, bool fire) {
  tl_ = to < 0 ? 0 : to;
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item item = items_[i];
      TweenCore* c = item.core;
      if (!c->Alive() || to < item.start) continue;
      const double local = std::min(to - item.start, item.length);
      // A finished item is left alone, or its update callback would repeat on every later move.
      if (c->done && local >= item.length) continue;
      // Started only when the timeline gets here, so the start values include what earlier items
      // did to the same target.
      if (!c->started) c->Start(fire);
      if (!Alive()) return;
      c->MoveTo(local, fire);
      if (!Alive()) return;
    }
  } else {
    // Reverse order, so where items share a target the one added first has the last word.
    for (size_t i = items_.size(); i-- > 0;) {
      const Item item = items_[i];
      TweenCore* c = item.core;
      if (!c->Alive() || !c->started) continue;
      if (to >= item.start + item.length) continue;
      if (to < item.start)
        c->Rewind();
      else
        c->MoveTo(to - item.start, false);
    }
  }
}

void SequenceCore::Rewind() {
  if (!started) return;
  Drive(tl_, -1, false);
  curLoop_ = 0;
  position = 0;
  loopsDone = 0;
  done = false;
}

void SequenceCore::OnKilled() {
  // Callback items have slot 0 and belong to callbacks_, so they are passed over. The nested
  // tweens die without their killed callback.
  for (const Item& item : items_)
    if (item.core->slot != 0) item.core->KillNow(false);
}

}  // namespace engine::tween::detail
