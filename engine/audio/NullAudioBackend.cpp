/*
 * Records the backend calls instead of making sound. Each voice event goes through Note, which
 * feeds a capped log and counters that outlive it. sounding_ holds the latest snapshot of a voice
 * from its Start to its Stop or End, and Known uses it to fill in calls that bring only an id.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioVoice NullAudioBackend::Known(uint64_t id) const {
  auto it = sounding_.find(id);
  if (it != sounding_.end()) return it->second;
  // An id that is not sounding gives a voice without a clip: its event counts by kind but under no
  // clip name.
  AudioVoice v;
  v.id = id;
  return v;
}

void NullAudioBackend::Note(Kind kind, const AudioVoice& voice) {
  events_.push_back({kind, voice});
  if (events_.size() > kEventsKept) events_.pop_front();
  ++byKind_[static_cast<size_t>(kind)];
  if (voice.clip) ++byClip_[{kind, voice.clip->name()}];
}

void NullAudioBackend::Start(const AudioVoice& voice) {
  sounding_[voice.id] = voice;
  Note(Kind::Start, voice);
}

void NullAudioBackend::Change(const AudioVoice& voice) {
  // Storing a change to an unknown voice would make it sound without a Start, so it is only noted.
  if (sounding_.count(voice.id)) sounding_[voice.id] = voice;
  Note(Kind::Change, voice);
}

void NullAudioBackend::Pause(uint64_t id) { Note(Kind::Pause, Known(id)); }
void NullAudioBackend::Resume(uint64_t id) { Note(Kind::Resume, Known(id)); }

void NullAudioBackend::Stop(uint64_t id) {
  // Noted before the erase, because Known needs the entry to name the clip.
  Note(Kind::Stop, Known(id));
  sounding_.erase(id);
}

void NullAudioBackend::End(uint64_t id) {
  Note(Kind::End, Known(id));
  sounding_.erase(id);
}

void NullAudioBackend::EndFrame(const AudioListenerState& listener) {
  listener_ = listener;
  ++frames_;
}

size_t NullAudioBackend::Count(Kind kind, std::string_view clipName) const {
  if (clipName.empty()) return byKind_[static_cast<size_t>(kind)];
  auto it = byClip_.find({kind, std::string(clipName)});
  return it == byClip_.end() ? 0 : it->second;
}

bool NullAudioBackend::IsSounding(std::string_view clipName) const {
  for (const auto& [id, v] : sounding_)
    if (v.clip && v.clip->name() == clipName) return true;
  return false;
}

void NullAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (clip) prepared_.push_back(clip->name());
}

void NullAudioBackend::Clear() {
  prepared_.clear();
  events_.clear();
  byKind_ = {};
  byClip_.clear();
  // A later Stop for a voice forgotten here is noted without its clip.
  sounding_.clear();
  frames_ = 0;
}

}  // namespace engine
