/*
 * Drives the registered animators and clip players from one Late-phase system. The lists hold
 * plain pointers, so an object must be removed before it is destroyed. Run walks them by index
 * while Advance may call back into Add or Remove, and running_ tells Remove to leave a null in
 * place of the entry.
 */
#include "engine/render/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ClipPlayer.h"

namespace engine {

AnimationSystem::AnimationSystem() {
  system_ = Runtime::Get().AddSystem(FramePhase::Late, kOrder, [this] { Run(); });
}

AnimationSystem::~AnimationSystem() {
  // The runtime may already be gone when this is destroyed, and then there is nothing to
  // unregister from.
  if (Runtime::Exists()) Runtime::Get().RemoveSystem(system_);
}

AnimationSystem& AnimationSystem::Get() { return Runtime::Get().Service<AnimationSystem>(); }

void AnimationSystem::Add(Animator* animator) {
  // Adding twice has no effect, so an animator cannot advance twice in a frame.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // While running, leave a hole so the loop's indices stay valid.
  if (running_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimationSystem::Add(ClipPlayer* player) {
  if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}

void AnimationSystem::Remove(ClipPlayer* player) {
  auto it = std::find(players_.begin(), players_.end(), player);
  if (it == players_.end()) return;
  if (running_)
    *it = nullptr;
  else
    players_.erase(it);
}

void AnimationSystem::Run() {
  running_ = true;
  const float scaled = Time::delta(), unscaled = Time::unscaledDelta();
  // The count is taken before the loop, so an animator added during it waits for the next Run.
  // Indexing survives the reallocation that an Add can cause, where an iterator would not.
  for (size_t i = 0, n = animators_.size(); i < n; ++i)
    if (Animator* a = animators_[i])
      a->Advance((a->updateMode == AnimatorUpdate::UnscaledTime ? unscaled : scaled) * a->speed);
  // Counted only now, so a player that an animator's Advance has just added still runs this frame.
  for (size_t i = 0, n = players_.size(); i < n; ++i)
    if (ClipPlayer* p = players_[i]) p->Advance((p->useUnscaledTime ? unscaled : scaled) * p->speed);
  running_ = false;
  // Holes can be closed now that no loop depends on the positions.
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
}

}  // namespace engine
