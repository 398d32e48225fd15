/*
 * Builds a sequence's timeline through chained calls. Each call resolves the handle to a live
 * sequence that is not itself nested, picks a time and passes the item on; failing that, it
 * changes nothing. The end and lastStart move as items are added, so the order of calls decides
 * the layout.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using tween::detail::SequenceCore;
using tween::detail::TweenCore;
using tween::detail::TweenRunner;

namespace {
SequenceCore* AsSequence(TweenCore* core) {
  return core && core->isSequence() ? static_cast<SequenceCore*>(core) : nullptr;
}

// The tween to nest, or null (logged) when it cannot be.
TweenCore* Nestable(SequenceCore* seq, const Tween& tween) {
  TweenCore* child = TweenRunner::Current() ? TweenCore::Of(tween) : nullptr;
  if (!child) return nullptr;
  // A child must have a single driver and begin from its first position; a sequence inside itself
  // would drive itself without end.
  if (child == seq || child->parent || child->started) {
    Log::Error("A tween that is nested, has started or is the sequence itself cannot be added to a sequence");
    return nullptr;
  }
  return child;
}

void Nest(SequenceCore* seq, double at, TweenCore* child) {
  // A refused child is left as it was; only an accepted one is unqueued.
  if (!seq->Insert(at, child)) return;
  TweenRunner::Current()->Unqueue(child);
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  SequenceCore* seq = AsSequence(ControllableCore("append"));
  if (!seq) return *this;
  if (TweenCore* child = Nestable(seq, tween)) Nest(seq, seq->end(), child);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  SequenceCore* seq = AsSequence(ControllableCore("join"));
  if (!seq) return *this;
  // lastStart leaves out the child's delay: after one appended at 2 with a delay of 0.5, a join is
  // placed at 2, not 2.5.
  if (TweenCore* child = Nestable(seq, tween)) Nest(seq, seq->lastStart, child);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  SequenceCore* seq = AsSequence(ControllableCore("insert"));
  if (!seq) return *this;
  if (TweenCore* child = Nestable(seq, tween)) Nest(seq, at, child);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* seq = AsSequence(ControllableCore("interval"));
  if (!seq || seq->started) return *this;
  // A join after the interval lands at its beginning: with 2 s so far and a 1 s interval,
  // lastStart is 2 and the end 3.
  seq->lastStart = seq->end();
  seq->ExtendTo(seq->end() + (seconds > 0 ? seconds : 0));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (SequenceCore* seq = AsSequence(ControllableCore("callback"))) seq->InsertCallback(seq->end(), std::move(fn));
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
  if (SequenceCore* seq = AsSequence(ControllableCore("callback"))) seq->InsertCallback(seq->lastStart, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (SequenceCore* seq = AsSequence(ControllableCore("callback"))) seq->InsertCallback(at, std::move(fn));
  return *this;
}

}  // namespace engine
