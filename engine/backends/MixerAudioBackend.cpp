/*
 * Plays voices on SDL2_mixer channels, turning each clip into a chunk that is kept by clip address
 * and pitch. Start finds or converts the chunk, takes a free channel and records the pairing in
 * two maps, which the later calls consult through ChannelOf. A worker thread started by the first
 * Prepare converts clips ahead of time; its results cross over under the mutex and are filed by
 * TakePrepared. The chunk and voice maps are not locked, so the public calls belong on one thread.
 */
#include "engine/backends/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/LateLibrary.h"
#include "engine/core/Log.h"

namespace engine::backends {
namespace {
// The mixer's channels, and so the most voices that can sound at once; Start drops what finds none
// free.
constexpr int kChannels = 32;
constexpr int kPreparedCents = 100;  // clips are prepared at their own pitch

// SDL2_mixer is opened when a window opens sound, not at process start: a headless run never
// maps it and the codec and synthesiser libraries under it.
struct MixerApi {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
};

// The library, opened once per process; null (and why in `error`) when it cannot be.
const MixerApi* Mixer(std::string* error = nullptr) {
  static LateLibrary lib(LibraryNames{.debian = "libSDL2_mixer-2.0.so.0",
                                      .android = "libSDL2_mixer.so",
                                      .apple = "libSDL2_mixer-2.0.0.dylib",
                                      .windows = "SDL2_mixer.dll"});
  // Initialised once even if two threads arrive together. All eleven functions must resolve, or
  // the result is null, so a caller holding a table never meets an empty entry.
  static const MixerApi* api = []() -> const MixerApi* {
    static MixerApi a;
    const bool found = lib.Get(a.OpenAudio, "Mix_OpenAudio") && lib.Get(a.CloseAudio, "Mix_CloseAudio") &&
                       lib.Get(a.AllocateChannels, "Mix_AllocateChannels") && lib.Get(a.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                       lib.Get(a.FreeChunk, "Mix_FreeChunk") && lib.Get(a.PlayChannel, "Mix_PlayChannel") &&
                       lib.Get(a.HaltChannel, "Mix_HaltChannel") && lib.Get(a.Pause, "Mix_Pause") &&
                       lib.Get(a.Resume, "Mix_Resume") && lib.Get(a.Volume, "Mix_Volume") &&
                       lib.Get(a.Playing, "Mix_Playing");
    return found ? &a : nullptr;
  }();
  if (!api && error) *error = lib.error();
  return api;
}

// Only called once the device is open, so the library is there.
const MixerApi& Mix() { return *Mixer(); }
}  // namespace

// Tries the library, SDL's audio subsystem and the device in turn. A failure at any step leaves
// open_ false, which makes Start, Prepare and EndFrame return at once.
MixerAudioBackend::MixerAudioBackend() {
  std::string why;
  if (!Mixer(&why)) {
    status_ = "no sound: SDL2_mixer cannot be loaded (" + why + ")";
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    status_ = std::string("no sound: ") + SDL_GetError();
  } else if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    status_ = std::string("no sound device, playing silently: ") + Mix_GetError();
    // Balances the SDL_InitSubSystem that succeeded above; the destructor does so only when open_
    // is set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    open_ = true;
    Mix().AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    status_ = std::string("sound through SDL2_mixer (") + (driver ? driver : "?") + ")";
  }
  // Silence is the player's to know; the device in use is only the log's.
  if (open_)
    Log::Info(status_);
  else
    Log::User(LogLevel::Warning, status_);
}

MixerAudioBackend::~MixerAudioBackend() {
  // The worker calls into the mixer, so it must have finished before the chunks are freed and the
  // device is closed.
  StopPreparing();
  if (!open_) return;
  Mix().HaltChannel(-1);
  for (auto& [key, e] : chunks_) Mix().FreeChunk(e.chunk);
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// `cents` is a percentage of the clip's rate: a 22050 Hz clip at 200 is declared as 44100 Hz and
// so plays in half the time, an octave up. The rate is held to at least 1. It touches no member,
// which lets the worker run it without the lock.
Mix_Chunk* MixerAudioBackend::Convert(const AudioClip& clip, int cents) {
  AudioClip declared(clip.name(), clip.samples(),
                     std::max(1, static_cast<int>(std::lround(clip.sampleRate() * cents / 100.0))), clip.channels());
  const std::vector<uint8_t> wav = declared.ToWav();
  // The 1 makes the mixer close the SDL_RWops. The chunk has its own samples, so `wav` may go when
  // this returns.
  return Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  if (!clip || clip->frames() == 0) return nullptr;
  // Rounding to whole percents bounds the chunks per clip: pitches 1.0 and 1.004 both give 100,
  // and the clamp keeps keys within 5 to 400.
  const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.05f, 4.0f) * 100));
  const auto key = std::make_pair(clip.get(), cents);
  if (cents == kPreparedCents) {
    std::unique_lock lock(mutex_);
    // The worker files its result before it clears the clip from preparing_, so after this wait
    // TakePrepared finds the chunk. If that conversion failed, the code below tries again.
    changed_.wait(lock, [&] { return !preparing_.count(clip.get()); });
    TakePrepared();
  }
  if (auto it = chunks_.find(key); it != chunks_.end()) {
    // The key is a bare address, which a new clip may reuse after the old one died. Only a live
    // weak pointer to this very clip proves the chunk is its own; otherwise the chunk is freed and
    // made anew.
    if (it->second.clip.lock() == clip) return it->second.chunk;
    Mix().FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  Mix_Chunk* chunk = Convert(*clip, cents);
  if (!chunk) {
    Log::Warning("sound " + clip->name() + " cannot be played: " + Mix_GetError());
    return nullptr;
  }
  chunks_[key] = {clip, chunk};
  return chunk;
}

// Queues a clip for the worker unless its chunk is filed already or it is still in preparing_. The
// thread starts with the first clip queued, so a game that prepares nothing has none.
void MixerAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (!open_ || !clip || clip->frames() == 0) return;
  const auto held = chunks_.find(std::make_pair(clip.get(), kPreparedCents));
  if (held != chunks_.end() && held->second.clip.lock() == clip) return;
  std::lock_guard lock(mutex_);
  if (!preparing_.insert(clip.get()).second) return;
  toPrepare_.push_back(clip);
  if (!preparer_.joinable()) preparer_ = std::thread([this] { PrepareLoop(); });
  changed_.notify_all();
}

void MixerAudioBackend::PrepareLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !toPrepare_.empty(); });
    if (stopping_) return;
    std::shared_ptr<const AudioClip> clip = std::move(toPrepare_.front());
    toPrepare_.pop_front();
    // Converting without the lock lets Prepare and EndFrame go on meanwhile; the local shared
    // pointer keeps the clip alive.
    lock.unlock();
    Mix_Chunk* chunk = Convert(*clip, kPreparedCents);
    lock.lock();
    if (chunk) prepared_.emplace_back(clip, chunk);
    preparing_.erase(clip.get());
    changed_.notify_all();
  }
}

// Moves ownership of the prepared chunks into chunks_. A chunk already held for the same live clip
// wins and the new one is freed; one left from a dead clip at the same address is replaced.
void MixerAudioBackend::TakePrepared() {
  for (auto& [clip, chunk] : prepared_) {
    const auto key = std::make_pair(clip.get(), kPreparedCents);
    if (auto it = chunks_.find(key); it != chunks_.end()) {
      if (it->second.clip.lock() == clip) {
        Mix().FreeChunk(chunk);  // made meanwhile by a play
        continue;
      }
      Mix().FreeChunk(it->second.chunk);
      chunks_.erase(it);
    }
    chunks_[key] = {clip, chunk};
  }
  prepared_.clear();
}

void MixerAudioBackend::StopPreparing() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  // Joined outside the lock, because the worker needs the mutex to wake and see stopping_. Clips
  // still queued are dropped, and after the join prepared_ has no other user.
  if (preparer_.joinable()) preparer_.join();
  for (auto& [clip, chunk] : prepared_) Mix().FreeChunk(chunk);
  prepared_.clear();
}

// Scales voice and master volume to the mixer's 0 to 128: 0.5 times 0.5 gives 32.
void MixerAudioBackend::Apply(const Voice& v) const {
  const float volume = v.mute ? 0.0f : std::clamp(v.volume * master_, 0.0f, 1.0f);
  Mix().Volume(v.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

// Returns the channel only while both maps agree, forgets the voice when they do not, and gives -1
// for an unknown one. A sound that ran out is still found until its channel is taken again or the
// voice is ended.
int MixerAudioBackend::ChannelOf(uint64_t voiceId) {
  const auto it = voices_.find(voiceId);
  if (it == voices_.end()) return -1;
  const auto owner = channelOwner_.find(it->second.channel);
  if (owner == channelOwner_.end() || owner->second != voiceId) {
    voices_.erase(it);
    return -1;
  }
  return it->second.channel;
}

void MixerAudioBackend::Start(const AudioVoice& voice) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(voice.clip, voice.pitch);
  if (!chunk) return;
  const int channel = Mix().PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: the sound is dropped
  // The mixer gave out a free channel, so the sound of the voice recorded there has ended;
  // dropping it keeps its later calls from reaching the new sound.
  if (auto old = channelOwner_.find(channel); old != channelOwner_.end()) voices_.erase(old->second);
  channelOwner_[channel] = voice.id;
  Voice v{channel, voice.volume, voice.mute};
  voices_[voice.id] = v;
  Apply(v);
  // A sound started during a general pause must wait like the rest.
  if (paused_) Mix().Pause(channel);
}

// Only volume and mute are taken over; pitch and loop stay as they were at Start.
void MixerAudioBackend::Change(const AudioVoice& voice) {
  const int channel = ChannelOf(voice.id);
  if (channel < 0) return;
  Voice& v = voices_[voice.id];
  v.volume = voice.volume;
  v.mute = voice.mute;
  Apply(v);
}

void MixerAudioBackend::Pause(uint64_t voiceId) {
  if (const int c = ChannelOf(voiceId); c >= 0) Mix().Pause(c);
}

void MixerAudioBackend::Resume(uint64_t voiceId) {
  // During a general pause the voice stays paused; EndFrame's resume of all channels starts it.
  if (const int c = ChannelOf(voiceId); c >= 0 && !paused_) Mix().Resume(c);
}

void MixerAudioBackend::Stop(uint64_t voiceId) {
  if (const int c = ChannelOf(voiceId); c >= 0) {
    Mix().HaltChannel(c);
    channelOwner_.erase(c);
    voices_.erase(voiceId);
  }
}

// Unlike Stop, this only forgets the pairing and leaves the channel itself alone.
void MixerAudioBackend::End(uint64_t voiceId) {
  if (const int c = ChannelOf(voiceId); c >= 0) {
    channelOwner_.erase(c);
    voices_.erase(voiceId);
  }
}

void MixerAudioBackend::EndFrame(const AudioListenerState& listener) {
  if (!open_) return;
  // Never waits for the worker: if the lock is taken, the chunks are filed in a later frame or by
  // ChunkFor.
  if (std::unique_lock lock(mutex_, std::try_to_lock); lock.owns_lock()) TakePrepared();
  if (listener.paused != paused_) {
    paused_ = listener.paused;
    paused_ ? Mix().Pause(-1) : Mix().Resume(-1);
  }
  if (listener.masterVolume != master_) {
    // Must be set before the loop, since Apply reads master_.
    master_ = listener.masterVolume;
    for (const auto& [id, v] : voices_) Apply(v);
  }
}

size_t MixerAudioBackend::chunkBytes() const {
  size_t bytes = 0;
  for (const auto& [key, e] : chunks_) bytes += e.chunk ? e.chunk->alen : 0;
  return bytes;
}

// Counts paused channels too, as Mix_Playing does not tell them apart.
int MixerAudioBackend::playing() const { return open_ ? Mix().Playing(-1) : 0; }

}  // namespace engine::backends
