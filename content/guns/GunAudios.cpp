/*
 * Makes the firing and shell sounds of each gun level out of sine waves and seeded noise.
 * Registration hands over makers, and a maker builds a clip from a frame count known at once and a
 * function that draws the samples later. The count and the drawn samples must agree, so both sides
 * take the number from FireFrames or ShellFrames.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/guns/GunAssets.h"
#include "engine/audio/AudioClipRegistry.h"

namespace content {

namespace {
constexpr int kRate = 22050;

// Deterministic noise, so every run ships the same sounds.
struct Noise {
  uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32, which this generator relies on.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1: a state of 0x80000000
    // gives 2^23 / 2^23 - 1 = 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

int FireFrames(int level) {
  const GunKind kind = GunKindOf(level);
  const float length = kind == GunKind::Submachine ? 0.12f : kind == GunKind::Pistol ? 0.2f : 0.32f;
  return static_cast<int>(length * kRate);
}

int ShellFrames(bool shotgun) { return static_cast<int>((shotgun ? 0.22f : 0.16f) * kRate); }

// A shot: a falling thump under a burst of noise; the pitch goes with the gun kind and level.
std::vector<float> FireSamples(int level) {
  const GunKind kind = GunKindOf(level);
  const float base = kind == GunKind::Shot         ? 70.0f
                     : kind == GunKind::Sniper     ? 55.0f
                     : kind == GunKind::Submachine ? 120.0f
                                                   : 95.0f;
  const int frames = FireFrames(level);
  std::vector<float> samples(static_cast<size_t>(frames));
  // Seeded by level, so guns differ in their noise while each one repeats exactly.
  Noise noise{static_cast<uint32_t>(level * 7919)};
  float phase = 0;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The short submachine clip needs the faster decay: after 0.12 s it is down to exp(-4.8),
    // under one percent.
    const float env = std::exp(-t * (kind == GunKind::Submachine ? 40.0f : 14.0f));
    // The phase is summed step by step because the pitch changes: a pistol starts at 3 * 95 = 285
    // Hz and sinks towards 95. Computing it as pitch times t would bend the sweep.
    phase += 2.0f * std::numbers::pi_v<float> * base * (1.0f + 2.0f * std::exp(-t * 30.0f)) / kRate;
    const float thump = std::sin(phase);
    // The weights 0.6 and 0.4 add up to one and both decays are at most one, so the peak stays
    // within 0.8.
    samples[static_cast<size_t>(i)] = 0.8f * env * (0.6f * thump + 0.4f * noise.Next() * std::exp(-t * 25.0f));
  }
  return samples;
}

// A shell landing: two short metallic pings, lower and longer for shotgun shells.
std::vector<float> ShellSamples(int level, bool shotgun) {
  const float pitch = (shotgun ? 1400.0f : 2600.0f) * (1.0f + 0.003f * static_cast<float>(level));
  const int frames = ShellFrames(shotgun);
  std::vector<float> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    // The second ping starts 0.07 s in, when the first has faded to about 4 percent, so their sum
    // hardly exceeds a single ping.
    for (float start : {0.0f, 0.07f})
      if (t >= start)
        v += std::sin(2.0f * std::numbers::pi_v<float> * pitch * (t - start)) * std::exp(-(t - start) * 45.0f);
    samples[static_cast<size_t>(i)] = 0.35f * v;
  }
  return samples;
}

// Drawn when first mixed, so loading every gun's sounds costs next to nothing.
std::shared_ptr<engine::AudioClip> FireClip(const std::string& name, int level) {
  return std::make_shared<engine::AudioClip>(name, static_cast<size_t>(FireFrames(level)), kRate, 1,
                                             [level] { return FireSamples(level); });
}

std::shared_ptr<engine::AudioClip> ShellClip(const std::string& name, int level, bool shotgun) {
  return std::make_shared<engine::AudioClip>(name, static_cast<size_t>(ShellFrames(shotgun)), kRate, 1,
                                             [level, shotgun] { return ShellSamples(level, shotgun); });
}
}  // namespace

void RegisterGunAudios() {
  for (int level = 1; level <= kGunCount; ++level) {
    const std::string n = std::to_string(level);
    // The makers capture the name and level by value, as they are called after this loop pass has
    // ended.
    engine::AudioClipRegistry::RegisterMaker(std::string(kGunsAudiosFolder) + "/" + n,
                                             [n, level] { return FireClip(n, level); });
    engine::AudioClipRegistry::RegisterMaker(std::string(kNormalBulletsFolder) + "/" + n,
                                             [n, level] { return ShellClip(n, level, false); });
    engine::AudioClipRegistry::RegisterMaker(std::string(kShotBulletsFolder) + "/" + n,
                                             [n, level] { return ShellClip(n, level, true); });
  }
}

}  // namespace content
