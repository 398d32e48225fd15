#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip (and one-shots) through the audio backend. Playback advances on real time (time
// scale 0 does not halt sound), times the pitch; a clip that does not loop ends by itself. Only
// an enabled source on an active entity plays; disabling it stops everything it plays.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // Copies the settings; a copy plays nothing until told.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // 0..3
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake = false;

  // From the start (again, when already playing). With no clip nothing plays.
  void Play();
  // Plays a clip over whatever plays, once, at volume times the scale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The clip (not the one-shots) is playing or paused mid-way.
  bool isPlaying() const { return live_.voice != 0 && !live_.paused; }
  bool isPaused() const { return live_.paused; }
  int oneShotCount() const { return static_cast<int>(live_.oneShots.size()); }
  // Seconds into the clip.
  float time() const { return live_.time; }

  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

 private:
  struct OneShot {
    uint64_t voice;
    std::shared_ptr<const AudioClip> clip;
    float scale;
    float left;  // seconds of clip left
  };
  struct Live {
    uint64_t voice = 0;
    bool paused = false;
    float time = 0;
    std::vector<OneShot> oneShots;
  };
  AudioVoice Voice(uint64_t id, const std::shared_ptr<const AudioClip>& c, float scale, bool oneShot) const;
  void Changed();
  void StopMain();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  Live live_;
};

}  // namespace engine
