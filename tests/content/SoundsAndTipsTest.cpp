/*
 * Checks the generated sound clips and the templates of the tips window. The clips are first
 * measured straight from engine::AudioClipRegistry for length, loudness and uniqueness, then
 * played through ComAudio into a NullAudioBackend that can be asked what is sounding. The tips
 * test clones the manager template, steps one frame and then raises a toast and an offer. The clip
 * registry and the audio backend are reached through static calls and outlive a test's Runtime, so
 * the sound tests put them back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/audio/GeneratedSounds.h"
#include "content/templates/TipsTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComAudio.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "tests/ExpectFaults.h"

namespace {

// Takes the largest distance from zero on either side: samples 0.2, -0.7 and 0.5 give 0.7. A clip
// with no samples gives 0.
float Peak(const engine::AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

// An id not listed here is held to the rules for effects, so a new music loop has to be added or
// it fails the two-second limit.
bool IsMusic(AudioType t) {
  return t == AudioType::GameBgm || t == AudioType::FightBGM1 || t == AudioType::FightBGM2 ||
         t == AudioType::FightBGM3 || t == AudioType::FeverBGM;
}

TEST(GeneratedSounds, OneDistinctBalancedClipPerSoundId) {
  engine::Runtime rt;
  // Cleared first so that a clip left by an earlier test cannot answer for an id that was not
  // registered here.
  engine::AudioClipRegistry::Clear();
  content::RegisterGeneratedSounds();
  std::set<std::vector<float>> seen;
  // Both start at the far end of the range, so the first effect and the first loop replace them.
  // Effects peaking at 0.6 and 0.4 leave 0.4, and then every loop has to stay below 0.4.
  float quietestEffect = 1;
  float loudestMusic = 0;
  for (int v = 0; v < kAudioTypeCount; ++v) {
    const auto type = static_cast<AudioType>(v);
    auto clip = engine::AudioClipRegistry::Get(ComAudio::kClipFolder + NameOf(type));
    ASSERT_NE(clip, nullptr) << NameOf(type);
    EXPECT_EQ(clip->name(), NameOf(type));
    EXPECT_GT(clip->length(), 0.04f);
    const float peak = Peak(*clip);
    EXPECT_LE(peak, content::kShotPeak) << NameOf(type);  // nothing louder than the shot
    // The silent clip must leave the loop here. Counted as an effect, its peak of 0 would become
    // the quietest effect, and no music could be below that.
    if (type == AudioType::NullBGM) {
      EXPECT_EQ(peak, 0.0f);
      continue;
    }
    EXPECT_GT(peak, 0.1f) << NameOf(type);
    // The set compares complete sample vectors, so only an exact copy of an earlier clip is
    // refused.
    EXPECT_TRUE(seen.insert(clip->samples()).second) << NameOf(type) << " sounds like another id";
    if (IsMusic(type)) {
      loudestMusic = std::max(loudestMusic, peak);
      EXPECT_GE(clip->length(), 3.0f) << "a loop, not a jingle";
      // The loops wrap without a click: both ends are near silence.
      EXPECT_LT(std::fabs(clip->samples().front()), 0.02f);
      EXPECT_LT(std::fabs(clip->samples().back()), 0.02f);
    } else {
      quietestEffect = std::min(quietestEffect, peak);
      EXPECT_LE(clip->length(), 2.0f) << NameOf(type);
    }
    // Needed besides the peak check: std::max keeps the old value when compared with NaN, so a NaN
    // sample would never show in Peak.
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
  }
  EXPECT_LT(loudestMusic, quietestEffect);  // music sits under the effects
  engine::AudioClipRegistry::Clear();
}

// The order matters: the backend, the asset providers and the clips are all in place before
// ComAudio is asked for, since its two clip fields are expected to be filled straight away.
TEST(GeneratedSounds, TheAudioManagerPlaysThemThroughTheAssets) {
  engine::Runtime rt;
  auto out = std::make_shared<engine::NullAudioBackend>();
  engine::Audio::SetBackend(out);
  engine::InstallAudioAssetProviders();
  content::RegisterGeneratedSounds();
  SaveDataCom::Instance().EffectVolume = 1;
  SaveDataCom::Instance().BgmVolume = 1;
  ComAudio* audio = ComAudio::Instance();
  EXPECT_TRUE(audio->effectClip);
  EXPECT_TRUE(audio->bgmClip);
  audio->PlaySound(AudioType::Click, nullptr, 0);
  audio->ChangeBgm(AudioType::GameBgm, true);
  EXPECT_TRUE(out->IsSounding("Click"));
  EXPECT_TRUE(out->IsSounding("GameBgm"));
  // The runtime is shut down while the backend is still set. Only then are the backend and the
  // clips taken away, so nothing carries over to the next test.
  rt.Quit();
  engine::Audio::SetBackend(nullptr);
  engine::AudioClipRegistry::Clear();
}

TEST(TipsTemplates, TheManagerFindsItsToastAndOffer) {
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
  engine::ui::Install(rt);
  content::RegisterTipsTemplates();
  for (const char* path : {content::kTipsItemTemplate, content::kTipsAdTemplate, content::kTipsManagerTemplate})
    EXPECT_NE(engine::Templates::Get(path), nullptr) << path;

  // The test works on a clone and leaves the registered template untouched. The frame stepped
  // below comes before the item checks, so the manager has had a chance to run.
  engine::Entity* root = engine::Clone(*engine::Templates::Get(content::kTipsManagerTemplate));
  ASSERT_NE(root, nullptr);
  TipsManager* tips = root->Get<TipsManager>();
  ASSERT_NE(tips, nullptr);
  rt.Step(1 / 60.0f);
  ASSERT_TRUE(tips->item);
  ASSERT_TRUE(tips->item_ad);
  EXPECT_FALSE(tips->item->activeSelf());
  EXPECT_FALSE(tips->item_ad->entity().activeSelf());
  EXPECT_EQ(&tips->item_ad->entity().transform().parent()->entity(), root);

  tips->TipsString(TipsType::NoSpace, {});
  size_t toasts = 0;
  // Counts only direct children that are switched on, so the hidden item does not add to the toast
  // being shown.
  for (engine::Transform* child : root->transform().children())
    if (child->entity().Get<TipsItem>() && child->entity().activeSelf()) ++toasts;
  EXPECT_EQ(toasts, 1u);

  tips->TipsAd(TipsType::NoDiamond);
  TipsAd& offer = *tips->item_ad;
  EXPECT_TRUE(offer.entity().activeSelf());
  ASSERT_TRUE(offer.RewardImage);
  EXPECT_EQ(offer.RewardImage->sprite(), offer.Diamond);
  // Everything the window points at is its own copy, not the template's.
  EXPECT_EQ(offer.Adbtn->entity().transform().parent()->parent(), &offer.transform());
  EXPECT_NEAR(offer.entity().Get<engine::ui::Image>()->color().a, 0.55f, 1e-6f);  // the dimmed backdrop
  const engine::Color green = offer.Adbtn->entity().Get<engine::ui::Image>()->color();
  // Only asks that green is the strongest channel, so the button's exact shade can change freely.
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(green.g, green.b);
  // All four reward pictures must be set, although this offer shows only the diamond.
  for (auto* sprite : {offer.Coin.get(), offer.Diamond.get(), offer.RallyTicket.get(), offer.ArenaTicket.get()})
    ASSERT_NE(sprite, nullptr);
  rt.Quit();
}

}  // namespace
