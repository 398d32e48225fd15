#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays (and loops)
// as a whole. A tween added to a sequence is driven by it from then on: its handle still reads,
// but controls only work on the sequence. Add everything before the sequence's first update.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& JoinCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
};

}  // namespace engine
