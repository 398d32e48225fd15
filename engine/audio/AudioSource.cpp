/*
 * Turns a source's settings and calls into messages to the audio backend, and keeps its own clock
 * of how far each sound has got. Play and PlayOneShot take a fresh voice id and send a full
 * AudioVoice snapshot, the setters for volume, pitch, loop and mute resend it through Changed, and
 * Update counts time and reports End when a clip runs out. A main voice id of 0 means there is no
 * main voice. Stop is sent for a sound that is cut short, End for one that ran its length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// live_ is not copied: two sources holding the same voice ids would stop and change each other's
// sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
  // A source destroyed without being disabled (teardown) still lets its voices go.
  if (live_.voice) Audio::backend().Stop(live_.voice);
  for (const OneShot& o : live_.oneShots) Audio::backend().Stop(o.voice);
}

AudioVoice AudioSource::Voice(uint64_t id, const std::shared_ptr<const AudioClip>& c, float scale, bool oneShot) const {
  AudioVoice v;
  v.id = id;
  v.clip = c;
  v.volume = volume_ * scale;
  v.pitch = pitch_;
  v.loop = oneShot ? false : loop_;
  v.mute = mute_;
  v.oneShot = oneShot;
  // live_.time belongs to the main clip, so a one-shot gives 0, also in a Change sent halfway
  // through it.
  v.startTime = oneShot ? 0 : live_.time;
  v.source = entity().Path();
  v.position = transform().position();
  return v;
}

void AudioSource::Changed() {
  if (live_.voice) Audio::backend().Change(Voice(live_.voice, clip_, 1, false));
  for (const OneShot& o : live_.oneShots) Audio::backend().Change(Voice(o.voice, o.clip, o.scale, true));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // One-shots hold their own clip and play on. The new clip stays silent until Play.
  StopMain();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  // At pitch 0 the clock in Update stands still: the voice is kept and does not end.
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Changed();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Changed();
}

void AudioSource::StopMain() {
  if (live_.voice) Audio::backend().Stop(live_.voice);
  live_.voice = 0;
  live_.paused = false;
  live_.time = 0;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + entity().Path() + " is disabled: nothing plays");
    return;
  }
  AudioSystem::Ensure();
  // Must come before Voice below, which takes startTime from live_.time: the reset makes a replay
  // begin at 0. It also runs when there is no clip to play.
  StopMain();
  if (!clip_) return;
  live_.voice = Audio::NextVoiceId();
  Audio::backend().Start(Voice(live_.voice, clip_, 1, false));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on " + entity().Path() + ": one-shot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + entity().Path() + " is disabled: nothing plays");
    return;
  }
  AudioSystem::Ensure();
  // A negative scale counts as silence. There is no upper limit here: scale 4 at volume 0.5 gives
  // 2.
  const float scale = std::max(0.0f, volumeScale);
  OneShot o{Audio::NextVoiceId(), std::move(clip), scale, 0};
  // Read through o, because the clip parameter was moved from on the line above and is null by
  // now.
  o.left = o.clip->length();
  Audio::backend().Start(Voice(o.voice, o.clip, scale, true));
  live_.oneShots.push_back(std::move(o));
}

void AudioSource::Stop() {
  StopMain();
  for (const OneShot& o : live_.oneShots) Audio::backend().Stop(o.voice);
  live_.oneShots.clear();
}

void AudioSource::Pause() {
  if (!live_.voice || live_.paused) return;
  live_.paused = true;
  Audio::backend().Pause(live_.voice);
}

void AudioSource::UnPause() {
  // Paused implies a live voice: Pause needs one to set the flag, and StopMain clears both
  // together. Resume therefore never gets id 0.
  if (!live_.paused) return;
  live_.paused = false;
  Audio::backend().Resume(live_.voice);
}

void AudioSource::OnEnabled() {
  AudioSystem::Ensure();
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::Update() {
  if (Audio::paused()) return;
  // Counted in seconds of clip: at pitch 2 a frame of 0.016 s moves 0.032 s through it.
  const float dt = Time::unscaledDelta() * pitch_;
  if (dt <= 0) return;
  if (live_.voice && !live_.paused && clip_) {
    live_.time += dt;
    const float len = clip_->length();
    if (live_.time >= len) {
      // A looping clip of length 0 must end like any other, since fmod by 0 gives NaN and the
      // clock would never recover.
      if (loop_ && len > 0) {
        // Keeps the overshoot, even over several rounds: a 2 s clip at 4.1 s goes on from 0.1 s.
        live_.time = std::fmod(live_.time, len);
      } else {
        Audio::backend().End(live_.voice);
        live_.voice = 0;
        live_.time = 0;
      }
    }
  }
  for (OneShot& o : live_.oneShots) {
    o.left -= dt;
    if (o.left <= 0) Audio::backend().End(o.voice);
  }
  // Erased after the loop, which an erase inside would upset. The test is the same as for End, so
  // each one-shot ends once.
  std::erase_if(live_.oneShots, [](const OneShot& o) { return o.left <= 0; });
}

}  // namespace engine
