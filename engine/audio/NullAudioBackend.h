#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and keeps what it was told, for tests and headless runs: the last kEventsKept
// events, and counts of every one, so a long headless run's memory stays flat.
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
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  // The names of the clips asked to be prepared, in order (Clear forgets them).
  const std::vector<std::string>& prepared() const { return prepared_; }

  static constexpr size_t kEventsKept = 1024;
  // The last kEventsKept events, oldest first.
  const std::deque<Event>& events() const { return events_; }
  // Voices started and not yet stopped or ended.
  const std::map<uint64_t, AudioVoice>& sounding() const { return sounding_; }
  // How many events of a kind named the clip (empty name: any clip, or none), since the start
  // or the last Clear, forgotten events included.
  size_t Count(Kind kind, std::string_view clipName = {}) const;
  bool IsSounding(std::string_view clipName) const;
  const AudioListenerState& lastListener() const { return listener_; }
  int frames() const { return frames_; }
  void Clear();

 private:
  AudioVoice Known(uint64_t id) const;
  void Note(Kind kind, const AudioVoice& voice);
  std::deque<Event> events_;
  std::array<size_t, 6> byKind_{};
  std::map<std::pair<Kind, std::string>, size_t> byClip_;
  std::map<uint64_t, AudioVoice> sounding_;
  AudioListenerState listener_;
  int frames_ = 0;
  std::vector<std::string> prepared_;
};

}  // namespace engine
