/*
 * Loads audio clips through the general asset interface, with one clip held in the registry and
 * another lying as a WAV file under the asset root. A single load finds a registered clip by its
 * full path, while a folder load merges both sources into one list. Root and registry are static
 * state, so the test sets them first and resets them at the end.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"

using namespace engine;

namespace {

TEST(AudioAssets, LoadAndLoadAllFindRegisteredClipsAndWavFiles) {
  const PartialWorldFaults partialWorld;
  const test_support::TempFolder folder;
  const auto& root = folder.path();
  std::filesystem::create_directories(root / "GunsAudios");
  // The name "x" does not survive: the clip loaded later is called "2", after its file.
  const auto bytes = AudioClip("x", std::vector<float>(80, 0.1f), 8000, 1).ToWav();
  std::ofstream(root / "GunsAudios/2.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Assets::SetRoot(root);
  InstallAudioAssetProviders();
  AudioClipRegistry::Clear();
  AudioClipRegistry::Register("GunsAudios/1", std::make_shared<AudioClip>("1", std::vector<float>(8), 8000, 1));
  AudioClipRegistry::Register("ComResources/Audio/Click", std::make_shared<AudioClip>("Click", std::vector<float>(8)));

  auto click = Assets::Load<AudioClip>("ComResources/Audio/Click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name(), "Click");
  const auto all = Assets::LoadAll<AudioClip>("GunsAudios");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "1");
  EXPECT_EQ(all[1]->name(), "2");
  // Capturing starts after the good loads, so the one error counted belongs to the missing clip.
  LogCapture log;
  EXPECT_EQ(Assets::Load<AudioClip>("ComResources/Audio/Compose"), nullptr);
  EXPECT_EQ(log.CountErrors(), 1u);

  AudioClipRegistry::Clear();
  Assets::SetRoot({});
}

}  // namespace
