#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::backends {

// Plays the game's voices through SDL2_mixer. Clips become mixer chunks once per clip and
// pitch (a pitch is played by declaring the clip's rate scaled, so the mixer's resampling shifts
// it). Without a sound device it stays silent and says so once.
class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool open() const { return open_; }
  const std::string& status() const { return status_; }

  void Start(const AudioVoice& voice) override;
  void Change(const AudioVoice& voice) override;
  void Pause(uint64_t voiceId) override;
  void Resume(uint64_t voiceId) override;
  void Stop(uint64_t voiceId) override;
  void End(uint64_t voiceId) override;
  void EndFrame(const AudioListenerState& listener) override;

  // Voices the mixer is playing now.
  int playing() const;
  // The mixer chunks held (a clip at each pitch played) and their sample bytes.
  size_t chunkCount() const { return chunks_.size(); }
  size_t chunkBytes() const;

 private:
  struct Voice {
    int channel;
    float volume;
    bool mute;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  void Apply(const Voice& v) const;
  // The voice's channel if the mixer still plays it for that voice.
  int ChannelOf(uint64_t voiceId);

  bool open_ = false;
  std::string status_;
  float master_ = 1;
  bool paused_ = false;
  struct ChunkEntry {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
  };
  std::map<std::pair<const AudioClip*, int>, ChunkEntry> chunks_;
  std::unordered_map<uint64_t, Voice> voices_;
  std::unordered_map<int, uint64_t> channelOwner_;
};

}  // namespace engine::backends
