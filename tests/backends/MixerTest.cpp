#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/MixerAudioBackend.h"
#include "engine/core/Log.h"

// The mixer backend on SDL's dummy driver (plays in real time into nothing), and without a device.

namespace {
using engine::AudioVoice;
using engine::backends::MixerAudioBackend;

std::shared_ptr<engine::AudioClip> Tone(float seconds) {
  std::vector<float> s(static_cast<size_t>(44100 * seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
  return std::make_shared<engine::AudioClip>("tone", std::move(s));
}

AudioVoice Voice(uint64_t id, std::shared_ptr<engine::AudioClip> clip, bool loop = false, float pitch = 1) {
  AudioVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.loop = loop;
  v.pitch = pitch;
  return v;
}

TEST(Mixer, VoicesStartStopPauseAndEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.open()) << mixer.status();
  auto clip = Tone(30);  // long enough to outlast the test
  mixer.Start(Voice(1, clip));
  mixer.Start(Voice(2, clip, true, 1.5f));
  EXPECT_EQ(mixer.playing(), 2);
  mixer.Pause(1);
  mixer.Resume(1);
  mixer.Stop(1);
  EXPECT_EQ(mixer.playing(), 1);
  mixer.Stop(1);  // twice, and unknown voices: nothing happens
  mixer.Stop(99);
  mixer.Change(Voice(99, clip));
  mixer.End(2);  // let go by the game: the mixer keeps nothing for it
  mixer.Stop(2);
  EXPECT_EQ(mixer.playing(), 1);
  // A voice without a clip or with an empty clip plays nothing.
  mixer.Start(Voice(3, nullptr));
  mixer.Start(Voice(4, std::make_shared<engine::AudioClip>("empty", std::vector<float>{})));
  EXPECT_EQ(mixer.playing(), 1);
}

// A prepared clip becomes its chunk away from the frame: its play finds it (one chunk, not a
// second conversion), another pitch still gets its own, and a mixer closed while a clip is still
// being prepared frees what it made.
TEST(Mixer, PreparedClipsPlayTheirPreparedChunk) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.open()) << mixer.status();
    auto clip = Tone(30);
    mixer.Prepare(clip);
    mixer.Prepare(clip);  // asked twice: made once
    mixer.Start(Voice(1, clip));
    EXPECT_EQ(mixer.playing(), 1);
    EXPECT_EQ(mixer.chunkCount(), 1u);
    const size_t bytes = mixer.chunkBytes();
    EXPECT_GT(bytes, 30u * 44100u * 2u) << "the whole clip, in the device's format";
    mixer.Prepare(clip);  // already held
    mixer.EndFrame({});
    EXPECT_EQ(mixer.chunkCount(), 1u);
    mixer.Start(Voice(2, clip, false, 1.5f));
    EXPECT_EQ(mixer.chunkCount(), 2u);
    EXPECT_EQ(mixer.playing(), 2);
    // Empty and missing clips are not prepared.
    mixer.Prepare(nullptr);
    mixer.Prepare(std::make_shared<engine::AudioClip>("empty", std::vector<float>{}));
    mixer.EndFrame({});
    EXPECT_EQ(mixer.chunkCount(), 2u);
  }
  {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.open()) << mixer.status();
    for (int i = 0; i < 4; ++i) mixer.Prepare(Tone(20));
  }  // closed with clips queued and one being made: joined and freed (the leak check)
  unsetenv("SDL_AUDIODRIVER");
}

TEST(Mixer, NoDeviceMeansSilenceAndOneWarning) {
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  engine::LogCapture capture;
  MixerAudioBackend mixer;
  EXPECT_FALSE(mixer.open());
  EXPECT_NE(mixer.status().find("no sound"), std::string::npos) << mixer.status();
  mixer.Start(Voice(1, Tone(0.1f)));
  mixer.EndFrame({});
  EXPECT_EQ(mixer.playing(), 0);
  size_t warnings = 0;
  for (const engine::LogLine& l : capture.Lines()) warnings += l.level == engine::LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1u);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
