/*
 * Keeps a list of clips with unique names and plays one at a time by moving a clock, firing the
 * events passed and posing the entity. Enabling registers the player with the AnimationSystem, and
 * disabling removes it and forgets the current clip, so playback does not resume where it left
 * off.
 */
#include "engine/render/ClipPlayer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationSystem.h"

namespace engine {

// A clip of the same name is replaced in its place, which keeps the first-added default. If the
// old one is playing, it plays on, as live_ holds its own reference.
void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

std::shared_ptr<AnimationClip> ClipPlayer::GetClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name() == name) return c;
  return nullptr;
}

// A failed lookup returns before live_ is touched, so the clip already playing carries on.
bool ClipPlayer::Play(std::string_view name) {
  std::shared_ptr<AnimationClip> clip;
  if (!name.empty())
    clip = GetClip(name);
  else if (!defaultClip.empty())
    clip = GetClip(defaultClip);
  else if (!clips_.empty())
    clip = clips_.front();
  if (!clip) {
    Log::Warning("ClipPlayer on " + entity().Path() + ": no clip '" + std::string(name) + "'");
    return false;
  }
  live_->current = clip;
  live_->time = 0;
  // Poses the first frame at once rather than at the next Advance.
  clip->Sample(entity(), 0);
  return true;
}

void ClipPlayer::Stop() {
  live_->current = nullptr;
  live_->time = 0;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return live_->current && live_->current->name() == name; }

std::string ClipPlayer::currentClip() const { return live_->current ? live_->current->name() : std::string(); }

void ClipPlayer::Advance(float seconds) {
  // The local reference keeps the clip alive if an event calls Stop or Play.
  const std::shared_ptr<const AnimationClip> clip = live_->current;
  if (!clip || seconds <= 0) return;
  const float before = live_->time;
  live_->time += seconds;
  clip->FireEvents(entity(), before, live_->time);
  if (live_->current != clip) return;  // an event switched clips
  clip->Sample(entity(), live_->time);
  // Sampling comes before Stop, so a step past the end still leaves the final pose.
  if (!clip->loop() && live_->time >= clip->length()) Stop();
}

void ClipPlayer::OnEnabled() {
  AnimationSystem::Get().Add(this);
  if (playAutomatically && !clips_.empty()) Play();
}

void ClipPlayer::OnDisabled() {
  AnimationSystem::Get().Remove(this);
  Stop();
}

}  // namespace engine
