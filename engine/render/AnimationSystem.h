#pragma once

#include <vector>

namespace engine {

class Animator;
class ClipPlayer;

// Advances the enabled animators and clip players once a frame, after Update and the routines
// and before the tweens (FramePhase::Late, order 5), in the order they were enabled.
class AnimationSystem {
 public:
  static constexpr int kOrder = 5;
  AnimationSystem();
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The running world's (made on first use).
  static AnimationSystem& Get();

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(ClipPlayer* player);
  void Remove(ClipPlayer* player);
  void Run();

 private:
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  int system_ = 0;
  bool running_ = false;
};

}  // namespace engine
