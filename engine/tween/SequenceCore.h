#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// A timeline of nested tweens and callbacks. The sequence's own settings (loops, time scale,
// clock, ease of its timeline) govern; the nested tweens keep their ease, loops and callbacks.
class SequenceCore : public TweenCore {
 public:
  SequenceCore() { easing = Easing::Linear; }

  struct Item {
    TweenCore* core;
    double start;
    double length;
  };

  // Puts a tween (or a callback, when `fn` is set) at a time of the timeline.
  bool Insert(double at, TweenCore* child);
  void InsertCallback(double at, std::function<void()> fn);
  void ExtendTo(double end);

  double end() const { return end_; }
  double lastStart = 0;

  void Render(double from, double to, bool forward, int loopsBefore, bool fire) override;
  void Rewind() override;
  bool isSequence() const override { return true; }
  void OnKilled() override;

 private:
  // Moves every item from one timeline time to another (a negative time resets them all).
  void Drive(double from, double to, bool fire);
  double TimelineAt(int loop, float fraction) const;

  std::vector<Item> items_;
  std::vector<std::unique_ptr<TweenCore>> callbacks_;
  double end_ = 0;
  int curLoop_ = 0;
  double tl_ = 0;  // where the items stand on the timeline
};

}  // namespace engine::tween::detail
