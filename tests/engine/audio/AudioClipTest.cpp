/*
 * Exercises audio clips from raw samples to WAV bytes and back, then the lookup that finds them by
 * path. Samples may be given directly or made on first read, and the frame count stated at
 * construction decides the length either way. Lookup asks the registry first, then reads a WAV
 * file under the root and registers it, so the lookup test clears the registry before and after
 * itself.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"

using namespace engine;

namespace {

TEST(AudioClips, LengthFollowsFramesRateAndChannels) {
  // Length is samples / channels / rate: 22050 / 1 / 44100 is 0.5 s, and the stereo clip's 44100
  // samples make 22050 frames, again 0.5 s.
  AudioClip mono("m", std::vector<float>(22050), 44100, 1);
  EXPECT_FLOAT_EQ(mono.length(), 0.5f);
  AudioClip stereo("s", std::vector<float>(44100), 44100, 2);
  EXPECT_EQ(stereo.frames(), 22050u);
  EXPECT_FLOAT_EQ(stereo.length(), 0.5f);
}

TEST(AudioClips, DeferredSamplesAreMadeOnceOnFirstReadAndKeepTheLengthGiven) {
  struct Case {
    size_t made;  // samples the maker returns
    size_t frames;
    int channels;
  };
  // The maker returns, in turn, exactly the 4 * 2 samples needed, too few, too many, and none.
  // Short results are filled with silence and long ones cut: 3 samples become 3 of 0.5 and 5
  // zeros, while 20 become 8.
  for (const Case& c : {Case{8, 4, 2}, Case{3, 4, 2}, Case{20, 4, 2}, Case{0, 5, 1}}) {
    int calls = 0;
    AudioClip clip("late", c.frames, 8000, c.channels, [&] {
      ++calls;
      return std::vector<float>(c.made, 0.5f);
    });
    EXPECT_EQ(clip.frames(), c.frames);
    EXPECT_FLOAT_EQ(clip.length(), static_cast<float>(c.frames) / 8000);
    EXPECT_EQ(calls, 0) << "timing a clip must not make it";
    const std::vector<float>& s = clip.samples();
    ASSERT_EQ(s.size(), c.frames * static_cast<size_t>(c.channels));
    for (size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i], i < c.made ? 0.5f : 0.0f) << i;
    clip.samples();
    // A 44-byte header plus two bytes per 16-bit sample. Writing the WAV reuses the samples
    // already made, so the maker's count stays at 1.
    EXPECT_EQ(clip.ToWav().size(), 44u + s.size() * 2);
    EXPECT_EQ(calls, 1);
  }
}

TEST(AudioClips, WavRoundTripKeepsTheSound) {
  std::vector<float> s = {0, 0.5f, -0.5f, 1, -1, 0.25f};
  AudioClip clip("Shot", s, 22050, 2);
  const auto bytes = clip.ToWav();
  EXPECT_EQ(bytes.size(), 44u + s.size() * 2);
  auto back = AudioClip::FromWav("Shot", bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate(), 22050);
  EXPECT_EQ(back->channels(), 2);
  ASSERT_EQ(back->samples().size(), s.size());
  // Storing floats as 16-bit integers rounds them, so the comparison allows 1/16384, about two
  // steps of 1/32768.
  for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(back->samples()[i], s[i], 1.0f / 16384);
}

TEST(AudioClips, BrokenWavFilesAreRefusedWithAnError) {
  const ExpectFaults declared{"AudioClip c: chunk runs past the end", "AudioClip c: no data chunk",
                              "AudioClip c: not a WAV file", "AudioClip c: unsupported sample format"};
  AudioClip clip("c", std::vector<float>(100, 0.1f), 8000, 1);
  const auto good = clip.ToWav();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // Same size as the good file, so only the content can cause the refusal.
  cases.push_back({"not riff", std::vector<uint8_t>(good.size(), 'x')});
  auto truncated = good;
  // 60 bytes leave 16 after the 44-byte header, while the data chunk still announces 100 samples *
  // 2 = 200 bytes.
  truncated.resize(60);  // the data chunk claims more than there is
  cases.push_back({"truncated", truncated});
  // The first 36 bytes hold the RIFF header and the format chunk, and stop just before the data
  // chunk's own header.
  auto noData = std::vector<uint8_t>(good.begin(), good.begin() + 36);
  cases.push_back({"no data", noData});
  auto badBits = good;
  // Byte 34 is the low byte of the bits-per-sample field in the format chunk.
  badBits[34] = 12;  // 12-bit samples
  cases.push_back({"bits", badBits});
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromWav("c", c.bytes), nullptr) << c.what;
    EXPECT_EQ(log.CountErrors(), 1u) << c.what;
  }
}

TEST(AudioClipLookup, RegisteredFirstThenAWavUnderTheRootNeverOutsideIt) {
  AudioClipRegistry::Clear();
  const test_support::TempFolder folder;
  const auto& root = folder.path();
  std::filesystem::create_directories(root / "ComResources/Audio");
  {
    // The inner block closes both streams, so the bytes are written out before any lookup reads
    // the files.
    const auto bytes = AudioClip("x", std::vector<float>(800, 0.2f), 8000, 1).ToWav();
    std::ofstream f(root / "ComResources/Audio/Drop.wav", std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A valid clip lies directly under the root, so the lookups of "secret" below fail because of
    // how the path is written, not for want of a file.
    std::ofstream g(root / "secret.wav", std::ios::binary);
    g.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto made = std::make_shared<AudioClip>("Click", std::vector<float>(10), 8000, 1);
  AudioClipRegistry::Register("ComResources/Audio/Click", made);
  EXPECT_EQ(LoadAudioClip("ComResources/Audio/Click", root), made);
  auto drop = LoadAudioClip("ComResources/Audio/Drop", root);
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->name(), "Drop");
  EXPECT_FLOAT_EQ(drop->length(), 0.1f);
  EXPECT_EQ(LoadAudioClip("ComResources/Audio/Drop", root), drop);  // kept once read
  EXPECT_EQ(LoadAudioClip("ComResources/Audio/Missing", root), nullptr);
  EXPECT_EQ(LoadAudioClip("ComResources/../secret", root), nullptr);
  EXPECT_EQ(LoadAudioClip((root / "secret").string(), root), nullptr);
  // The clip read from disk is now listed beside the registered one, and the failed lookups have
  // left no entries.
  EXPECT_EQ(AudioClipRegistry::PathsIn("ComResources/Audio"),
            (std::vector<std::string>{"ComResources/Audio/Click", "ComResources/Audio/Drop"}));
  AudioClipRegistry::Clear();
}

}  // namespace
