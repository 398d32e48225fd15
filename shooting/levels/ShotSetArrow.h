#pragma once

struct Data;

// Something that takes the projectile of a shot, or plays the shot's effects.
class ShotSetArrow {
 public:
  virtual ~ShotSetArrow() = default;
  virtual void SetArrowParentOrPalyEffects(const Data& data) = 0;
};
