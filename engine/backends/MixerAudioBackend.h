#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::backends {

// Plays the game's voices through SDL2_mixer. Clips become mixer chunks once per clip and
// pitch (a pitch is played by declaring the clip's rate scaled, so the mixer's resampling shifts
// it). Without a sound device it stays silent and says so once. Prepared clips are made into
// chunks at their own pitch on a thread of the backend's, so their first play converts nothing;
// a play of a clip still being prepared waits for it.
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
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;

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
  // The clip as a chunk at `cents` of its rate (null when the mixer cannot read it).
  static Mix_Chunk* Convert(const AudioClip& clip, int cents);
  // Files the chunks the preparing thread made; the lock is held.
  void TakePrepared();
  void PrepareLoop();
  void StopPreparing();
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

  // The preparing thread's queue and what it made, under `mutex_`.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<const AudioClip>> toPrepare_;
  std::set<const AudioClip*> preparing_;  // queued or being converted
  std::vector<std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk*>> prepared_;
  bool stopping_ = false;
  std::thread preparer_;
};

}  // namespace engine::backends
