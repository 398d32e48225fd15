/*
 * Collects the clip players once, on the first frame, so players added later are not started; a
 * clip is looked up by its object's name.
 */
#include "shooting/levels/AnimationMananger.h"

#include "engine/core/Entity.h"

void AnimationMananger::OnFirstFrame() {
  animations.clear();
  for (engine::ClipPlayer* p : entity().GetAllInChildren<engine::ClipPlayer>()) animations.emplace_back(p);
}

void AnimationMananger::StartAni() {
  for (const auto& ref : animations) {
    engine::ClipPlayer* player = ref.Get();
    if (!player) continue;
    const std::string& clip = player->entity().name();
    if (!player->IsPlaying(clip)) player->Play(clip);
  }
}
