#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and keeps what it was told, for tests and headless runs.
class NullAudioBackend : public AudioBackend {
 public:
  enum class Kind { Start, Change, Pause, Resume, Stop, End };
  struct Event {
    Kind kind;
    AudioVoice voice;  // as it stood at the event
  };

  void Start(const AudioVoice& voice) override;
  void Change(const AudioVoice& voice) override;
  void Pause(uint64_t voiceId) override;
  void Resume(uint64_t voiceId) override;
  void Stop(uint64_t voiceId) override;
  void End(uint64_t voiceId) override;
  void EndFrame(const AudioListenerState& listener) override;

  const std::vector<Event>& events() const { return events_; }
  // Voices started and not yet stopped or ended.
  const std::map<uint64_t, AudioVoice>& sounding() const { return sounding_; }
  // How many events of a kind name the clip (empty name: any clip, or none).
  size_t Count(Kind kind, std::string_view clipName = {}) const;
  bool IsSounding(std::string_view clipName) const;
  const AudioListenerState& lastListener() const { return listener_; }
  int frames() const { return frames_; }
  void Clear();

 private:
  AudioVoice Known(uint64_t id) const;
  std::vector<Event> events_;
  std::map<uint64_t, AudioVoice> sounding_;
  AudioListenerState listener_;
  int frames_ = 0;
};

}  // namespace engine
