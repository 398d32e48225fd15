#include "content/audio/SoundPreload.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/audio/GeneratedSounds.h"

// A front end that mixes sound draws the generated clips ahead on a worker; what a clip plays is
// the same whether it was drawn ahead or on the spot.

namespace {
using content::SoundPreload;

TEST(SoundPreload, ClipsDrawnAheadEqualClipsDrawnOnTheSpotAndAreHandedOutOnce) {
  std::vector<std::vector<float>> fresh;
  for (int v = 0; v < kAudioTypeCount; ++v) fresh.push_back(content::SoundSamples(static_cast<AudioType>(v)));
  EXPECT_FALSE(SoundPreload::Take(AudioType::Click)) << "nothing is ready without a running preload";
  {
    SoundPreload preload;
    preload.Wait();
    for (int v = 0; v < kAudioTypeCount; ++v) {
      const auto type = static_cast<AudioType>(v);
      SCOPED_TRACE(v);
      if (type == AudioType::GameBgm) {
        // Through the clip the registry would make: its samples come from the preload.
        const auto clip = content::MakeSound(type);
        EXPECT_EQ(clip->samples(), fresh[static_cast<size_t>(v)]);
        EXPECT_FALSE(SoundPreload::Take(type)) << "the clip took them";
        continue;
      }
      const auto ready = SoundPreload::Take(type);
      ASSERT_TRUE(ready);
      EXPECT_EQ(*ready, fresh[static_cast<size_t>(v)]);
      EXPECT_FALSE(SoundPreload::Take(type)) << "handed out twice";
    }
  }
  EXPECT_FALSE(SoundPreload::Take(AudioType::GameBgm)) << "an ended preload hands out nothing";
}

TEST(SoundPreload, AClipWantedBeforeTheWorkerReachesItIsDrawnOnTheSpot) {
  SoundPreload preload;
  // Taken at once: the worker is at most on the first clip, so most come back empty; a clip made
  // now still plays its full samples, and the worker skips what was taken.
  const std::vector<float> want = content::SoundSamples(AudioType::Click);
  SoundPreload::Take(AudioType::Click);
  EXPECT_EQ(content::MakeSound(AudioType::Click)->samples(), want);
  preload.Wait();
  EXPECT_FALSE(SoundPreload::Take(AudioType::Click));
}

TEST(SoundPreload, TheMusicIsDrawnFirst) {
  const std::vector<AudioType> order = SoundPreload::Order();
  ASSERT_EQ(order.size(), static_cast<size_t>(kAudioTypeCount));
  EXPECT_EQ(order.front(), AudioType::GameBgm) << "the home screen's music, the longest clip";
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_GE(content::SoundSeconds(order[i - 1]), content::SoundSeconds(order[i]));
}

}  // namespace
