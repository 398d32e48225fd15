#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Fresh.h"

namespace engine {

// Plays named clips on its entity, one at a time. A clip that does not loop stops at its end,
// posed at its last frame. Advanced with the animators, on game time unless `useUnscaledTime`.
class ClipPlayer : public Component {
 public:
  ClipPlayer() = default;
  ClipPlayer(const ClipPlayer&) = default;

  void AddClip(std::shared_ptr<AnimationClip> clip);
  std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
  const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
  // The clip Play() with no name plays; the first added unless set.
  std::string defaultClip;
  bool playAutomatically = true;  // play the default clip whenever enabled
  bool useUnscaledTime = false;
  float speed = 1.0f;

  // Starts the clip from its beginning (empty: the default). False when there is no such clip.
  bool Play(std::string_view name = {});
  void Stop();
  bool isPlaying() const { return live_->current != nullptr; }
  bool IsPlaying(std::string_view name) const;
  std::string currentClip() const;
  float time() const { return live_->time; }

  void Advance(float seconds);
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Live {
    std::shared_ptr<const AnimationClip> current;
    float time = 0;
  };
  std::vector<std::shared_ptr<AnimationClip>> clips_;
  Fresh<Live> live_;
};

}  // namespace engine
