#include "content/audio/GeneratedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/SoundPreload.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "foundation/ComAudio.h"

namespace content {
namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

// A mono buffer with a few drawing helpers; times are in seconds.
struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds) : s(Frames(seconds), 0.0f) {}
  static size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate); }
  size_t At(float t) const { return std::min(s.size(), static_cast<size_t>(std::max(0.0f, t) * kRate)); }
};

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Attack then exponential decay.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A soft bell-like tone: sine with a quieter octave.
void Tone(Buffer& b, float start, float length, float freq, float gain, float attack = 0.005f, float decay = 0.15f,
          float freqEnd = 0.0f) {
  const size_t from = b.At(start), to = b.At(start + length);
  float phase = 0;
  for (size_t i = from; i < to; ++i) {
    const float t = static_cast<float>(i - from) / kRate;
    const float f = freqEnd > 0 ? freq + (freqEnd - freq) * (t / length) : freq;
    phase += 2 * kPi * f / kRate;
    // Fade out over the last 5 ms so notes never click when cut.
    const float tail = std::min(1.0f, (length - t) / 0.005f);
    const float v = std::sin(phase) + 0.3f * std::sin(2 * phase);
    b.s[i] += gain * Envelope(t, attack, decay) * tail * v / 1.3f;
  }
}

// A deterministic noise source (the same clips every run).
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Noise through a one-pole low-pass (cutoff 0..1) or, with `high`, the remainder above it.
void NoiseBurst(Buffer& b, float start, float length, float gain, float cutoff, float decay, uint32_t seed,
                bool high = false) {
  Noise n(seed);
  float low = 0;
  const size_t from = b.At(start), to = b.At(start + length);
  for (size_t i = from; i < to; ++i) {
    const float t = static_cast<float>(i - from) / kRate;
    const float x = n.Next();
    low += cutoff * (x - low);
    const float v = high ? x - low : low;
    const float tail = std::min(1.0f, (length - t) / 0.005f);
    b.s[i] += gain * Envelope(t, 0.001f, decay) * tail * v;
  }
}

// Glass: high noise with a few ringing partials.
void Glass(Buffer& b, float start, float base, uint32_t seed) {
  NoiseBurst(b, start, 0.45f, 0.9f, 0.35f, 0.08f, seed, true);
  const float ratios[] = {1.0f, 1.47f, 2.09f, 2.56f};
  for (float r : ratios) Tone(b, start, 0.5f, base * r, 0.25f, 0.001f, 0.12f);
}

// A thump: a sine falling fast in pitch, with a noise crack on top.
void Thump(Buffer& b, float start, float gain) {
  Tone(b, start, 0.25f, 160.0f, gain, 0.002f, 0.07f, 45.0f);
  NoiseBurst(b, start, 0.12f, gain * 0.6f, 0.5f, 0.03f, 77);
}

// A chord loop: each chord `beat` seconds long, its notes struck every half beat, with a bass
// note on each beat. Notes end inside their chord, so the loop wraps without a seam.
void Chords(Buffer& b, const std::vector<std::vector<float>>& chords, float chordSeconds, float pulse, float gain) {
  for (size_t c = 0; c < chords.size(); ++c) {
    const float start = static_cast<float>(c) * chordSeconds;
    for (float t = 0; t + 0.01f < chordSeconds; t += pulse) {
      const float len = std::min(pulse * 1.8f, chordSeconds - t);
      for (size_t k = 1; k < chords[c].size(); ++k)
        Tone(b, start + t, len, Midi(chords[c][k]), gain, 0.01f, pulse * 0.9f);
    }
    for (float t = 0; t + 0.01f < chordSeconds; t += pulse * 2)
      Tone(b, start + t, std::min(pulse * 2, chordSeconds - t), Midi(chords[c][0]), gain * 1.2f, 0.01f, pulse);
  }
}

std::vector<float> Normalised(Buffer& b, float peak) {
  float top = 0;
  for (float v : b.s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : b.s) v *= peak / top;
  return std::move(b.s);
}

// Peaks: the shot is the loudest; UI sounds sit well under it and music lower still.
constexpr float kUiPeak = 0.45f;
constexpr float kRewardPeak = 0.55f;
constexpr float kImpactPeak = 0.7f;
constexpr float kMusicPeak = 0.3f;

// How long each id's clip is, known before its samples are drawn.
float Seconds(AudioType type) {
  using A = AudioType;
  struct Length {
    A type;
    float seconds;
  };
  // A kill streak of n is n notes of 0.12 s and a 0.4 s tail.
  // clang-format off
  static constexpr Length kLengths[] = {
      {A::Click, 0.06f}, {A::SelecteGun, 0.12f}, {A::Compose, 0.7f}, {A::ComboSuccess, 0.7f}, {A::LevelUp, 1.1f},
      {A::Drop, 0.35f}, {A::Medal, 0.35f}, {A::Sell, 0.35f}, {A::StoreBuy, 0.35f}, {A::Rotate, 1.6f}, {A::BuyFail, 0.4f},
      {A::Error, 0.3f}, {A::Box, 0.3f}, {A::zuolun, 0.3f}, {A::EndingCheer, 1.3f}, {A::ExpFly, 0.45f},
      {A::countdown, 0.15f}, {A::countdown_over, 0.6f}, {A::double_kill, 0.12f * 2 + 0.4f},
      {A::triple_kill, 0.12f * 3 + 0.4f}, {A::ultra_kill, 0.12f * 4 + 0.4f}, {A::target_broken1, 0.55f},
      {A::target_broken2, 0.55f}, {A::target_broken3, 0.55f}, {A::GameBgm, 8.0f}, {A::FightBGM1, 6.4f},
      {A::FightBGM2, 6.4f}, {A::FightBGM3, 6.4f}, {A::FeverBGM, 3.2f}, {A::NullBGM, 0.5f},
  };
  // clang-format on
  for (const Length& l : kLengths)
    if (l.type == type) return l.seconds;
  return 0.05f;
}

std::vector<float> Samples(AudioType type) {
  switch (type) {
    case AudioType::Click: {
      Buffer b(Seconds(type));
      Tone(b, 0, 0.06f, 1800, 1, 0.001f, 0.012f);
      NoiseBurst(b, 0, 0.02f, 0.4f, 0.6f, 0.004f, 1, true);
      return Normalised(b, kUiPeak);
    }
    case AudioType::SelecteGun: {  // a pop
      Buffer b(Seconds(type));
      Tone(b, 0, 0.12f, 520, 1, 0.002f, 0.04f, 980);
      return Normalised(b, kUiPeak);
    }
    case AudioType::Compose:
    case AudioType::ComboSuccess: {  // rising chime
      const float root = type == AudioType::Compose ? 72 : 76;
      Buffer b(Seconds(type));
      Tone(b, 0.00f, 0.5f, Midi(root), 1, 0.003f, 0.2f);
      Tone(b, 0.08f, 0.5f, Midi(root + 4), 1, 0.003f, 0.2f);
      Tone(b, 0.16f, 0.54f, Midi(root + 7), 1, 0.003f, 0.25f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::LevelUp: {
      Buffer b(Seconds(type));
      const float notes[] = {67, 71, 74, 79, 83};
      for (int i = 0; i < 5; ++i) Tone(b, 0.09f * i, 0.7f, Midi(notes[i]), 1, 0.003f, 0.3f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::Drop:
    case AudioType::Medal:
    case AudioType::Sell:
    case AudioType::StoreBuy: {  // coin jingles: two quick high tones, pitched apart per id
      const float base = type == AudioType::Drop    ? 88
                         : type == AudioType::Medal ? 91
                         : type == AudioType::Sell  ? 86
                                                    : 93;
      Buffer b(Seconds(type));
      Tone(b, 0.0f, 0.2f, Midi(base), 1, 0.001f, 0.06f);
      Tone(b, 0.07f, 0.28f, Midi(base + 5), 1, 0.001f, 0.09f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::Rotate: {  // the wheel's ratchet, slowing down
      Buffer b(Seconds(type));
      float t = 0, gap = 0.05f;
      for (int i = 0; t < 1.5f; ++i, t += gap, gap *= 1.06f) {
        Tone(b, t, 0.03f, 2200, 1, 0.001f, 0.006f);
        NoiseBurst(b, t, 0.015f, 0.3f, 0.7f, 0.003f, 10u + static_cast<uint32_t>(i), true);
      }
      return Normalised(b, kUiPeak);
    }
    case AudioType::BuyFail:
    case AudioType::Error: {  // falling tone
      Buffer b(Seconds(type));
      const float from = type == AudioType::Error ? 660 : 440;
      Tone(b, 0, b.s.size() / static_cast<float>(kRate), from, 1, 0.004f, 0.12f, from * 0.6f);
      return Normalised(b, kUiPeak);
    }
    case AudioType::Box:
    case AudioType::zuolun: {  // thump plus noise
      Buffer b(Seconds(type));
      Thump(b, 0, 1);
      if (type == AudioType::zuolun) Tone(b, 0.0f, 0.05f, 3000, 0.4f, 0.001f, 0.01f);
      return Normalised(b, kImpactPeak);
    }
    case AudioType::EndingCheer: {  // bright arpeggio
      Buffer b(Seconds(type));
      const float notes[] = {72, 76, 79, 84, 88, 91};
      for (int i = 0; i < 6; ++i) Tone(b, 0.1f * i, 0.7f, Midi(notes[i]), 1, 0.002f, 0.25f);
      Tone(b, 0.6f, 0.7f, Midi(84), 0.8f, 0.01f, 0.4f);
      Tone(b, 0.6f, 0.7f, Midi(88), 0.8f, 0.01f, 0.4f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::ExpFly: {  // a rising whoosh
      Buffer b(Seconds(type));
      Tone(b, 0, 0.45f, 400, 0.6f, 0.1f, 0.3f, 1400);
      NoiseBurst(b, 0, 0.45f, 0.5f, 0.2f, 0.25f, 5, true);
      return Normalised(b, kUiPeak);
    }
    case AudioType::countdown: {
      Buffer b(Seconds(type));
      Tone(b, 0, 0.15f, 880, 1, 0.002f, 0.06f);
      return Normalised(b, kUiPeak);
    }
    case AudioType::countdown_over: {
      Buffer b(Seconds(type));
      Tone(b, 0, 0.6f, 1320, 1, 0.002f, 0.3f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::double_kill:
    case AudioType::triple_kill:
    case AudioType::ultra_kill: {  // a short run, one note longer per level of the combo
      const int count = type == AudioType::double_kill ? 2 : type == AudioType::triple_kill ? 3 : 4;
      Buffer b(Seconds(type));
      for (int i = 0; i < count; ++i) Tone(b, 0.1f * i, 0.4f, Midi(79.0f + 4.0f * i), 1, 0.002f, 0.15f);
      return Normalised(b, kRewardPeak);
    }
    case AudioType::target_broken1:
    case AudioType::target_broken2:
    case AudioType::target_broken3: {  // glass
      const int k = static_cast<int>(type) - static_cast<int>(AudioType::target_broken1);
      Buffer b(Seconds(type));
      Glass(b, 0, 1900.0f + 450.0f * k, 100u + static_cast<uint32_t>(k));
      return Normalised(b, kImpactPeak);
    }
    case AudioType::GameBgm: {  // C  Am  F  G, calm
      Buffer b(Seconds(type));
      Chords(b, {{48, 64, 67, 72}, {45, 64, 69, 72}, {41, 65, 69, 72}, {43, 62, 67, 71}}, 2.0f, 0.5f, 1);
      return Normalised(b, kMusicPeak);
    }
    case AudioType::FightBGM1:
    case AudioType::FightBGM2:
    case AudioType::FightBGM3: {  // minor progressions with a quicker pulse, one key each
      const float shift = type == AudioType::FightBGM1 ? 0.0f : type == AudioType::FightBGM2 ? 2.0f : 5.0f;
      std::vector<std::vector<float>> chords = {{45, 60, 64, 69}, {41, 60, 65, 69}, {43, 62, 67, 71}, {40, 59, 64, 68}};
      for (auto& chord : chords)
        for (float& note : chord) note += shift;
      Buffer b(Seconds(type));
      Chords(b, chords, 1.6f, 0.2f, 1);
      return Normalised(b, kMusicPeak);
    }
    case AudioType::FeverBGM: {
      Buffer b(Seconds(type));
      Chords(b, {{50, 69, 74, 78}, {52, 71, 76, 79}}, 1.6f, 0.1f, 1);
      return Normalised(b, kMusicPeak);
    }
    case AudioType::NullBGM: {  // silence
      Buffer b(Seconds(type));
      return std::move(b.s);
    }
  }
  Buffer b(Seconds(type));
  return std::move(b.s);
}

engine::Entity* PlayerTemplate(const char* name, bool loop) {
  engine::Entity* e = engine::Entity::Create(name);
  engine::AudioSource* source = e->Add<engine::AudioSource>();
  source->SetLoop(loop);
  return e;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeSound(AudioType type) {
  // Drawn when first mixed: a headless run never draws the music.
  return std::make_shared<engine::AudioClip>(NameOf(type), Buffer::Frames(Seconds(type)), kRate, 1, [type] {
    if (auto ready = SoundPreload::Take(type)) return std::move(*ready);
    return Samples(type);
  });
}

float SoundSeconds(AudioType type) { return Seconds(type); }
std::vector<float> SoundSamples(AudioType type) { return Samples(type); }

void RegisterGeneratedSounds() {
  for (int v = 0; v < kAudioTypeCount; ++v) {
    const auto type = static_cast<AudioType>(v);
    engine::AudioClipRegistry::RegisterMaker(ComAudio::kClipFolder + NameOf(type), [type] { return MakeSound(type); });
  }
  engine::Templates::Register(ComAudio::kEffectTemplate, [] { return PlayerTemplate("EffectClip", false); });
  engine::Templates::Register(ComAudio::kBgmTemplate, [] { return PlayerTemplate("BgmClip", true); });
}

}  // namespace content
