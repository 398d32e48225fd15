#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioVoice NullAudioBackend::Known(uint64_t id) const {
  auto it = sounding_.find(id);
  if (it != sounding_.end()) return it->second;
  AudioVoice v;
  v.id = id;
  return v;
}

void NullAudioBackend::Start(const AudioVoice& voice) {
  sounding_[voice.id] = voice;
  events_.push_back({Kind::Start, voice});
}

void NullAudioBackend::Change(const AudioVoice& voice) {
  if (sounding_.count(voice.id)) sounding_[voice.id] = voice;
  events_.push_back({Kind::Change, voice});
}

void NullAudioBackend::Pause(uint64_t id) { events_.push_back({Kind::Pause, Known(id)}); }
void NullAudioBackend::Resume(uint64_t id) { events_.push_back({Kind::Resume, Known(id)}); }

void NullAudioBackend::Stop(uint64_t id) {
  events_.push_back({Kind::Stop, Known(id)});
  sounding_.erase(id);
}

void NullAudioBackend::End(uint64_t id) {
  events_.push_back({Kind::End, Known(id)});
  sounding_.erase(id);
}

void NullAudioBackend::EndFrame(const AudioListenerState& listener) {
  listener_ = listener;
  ++frames_;
}

size_t NullAudioBackend::Count(Kind kind, std::string_view clipName) const {
  size_t n = 0;
  for (const Event& e : events_)
    if (e.kind == kind && (clipName.empty() || (e.voice.clip && e.voice.clip->name() == clipName))) ++n;
  return n;
}

bool NullAudioBackend::IsSounding(std::string_view clipName) const {
  for (const auto& [id, v] : sounding_)
    if (v.clip && v.clip->name() == clipName) return true;
  return false;
}

void NullAudioBackend::Clear() {
  events_.clear();
  sounding_.clear();
  frames_ = 0;
}

}  // namespace engine
