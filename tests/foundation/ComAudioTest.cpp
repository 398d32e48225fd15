#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/ObjectPool.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/SoundWorld.h"

namespace {

using Kind = engine::NullAudioBackend::Kind;

TEST(ComAudio, EffectsArePooledByIdAndCollectedAfterTenSeconds) {
  const PartialWorldFaults partialWorld;
  for (bool gamePool : {true, false}) {
    SCOPED_TRACE(gamePool ? "the game's object pool" : "no object pool in the world");
    SoundWorld world;
    ObjectPool* pool = gamePool ? engine::Entity::Create("ObjectPool")->Add<ObjectPool>() : nullptr;
    ComAudio* audio = ComAudio::Instance();
    audio->PlaySound(AudioType::Click, nullptr, 0);
    audio->PlaySound(AudioType::Click, nullptr, 0);
    const auto clicks = audio->EffectPlayers(AudioType::Click);
    ASSERT_EQ(clicks.size(), 2u);  // overlapping effects of one id each get a player
    for (engine::Entity* player : clicks) {
      EXPECT_TRUE(player->activeSelf());
      EXPECT_EQ(player->transform().parent(), &audio->transform());
      auto* source = player->Get<engine::AudioSource>();
      EXPECT_TRUE(source->isPlaying());
      EXPECT_FLOAT_EQ(source->volume(), 0.8f);
      EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    }
    EXPECT_EQ(world.out->Count(Kind::Start, "Click"), 2u);
    EXPECT_EQ(audio->m_AudioType, AudioType::Click);
    EXPECT_EQ(audio->m_source.Get(), clicks[1]->Get<engine::AudioSource>());

    audio->PlaySound(AudioType::Drop, nullptr, 0);
    EXPECT_EQ(audio->EffectPlayers(AudioType::Drop).size(), 1u);  // its own key

    world.rt.StepSeconds(9.8);
    EXPECT_TRUE(clicks[0]->activeSelf());
    world.rt.StepSeconds(0.4);
    for (engine::Entity* player : clicks) {
      EXPECT_FALSE(player->activeSelf());
      EXPECT_EQ(player->transform().parent(), nullptr);  // collected to the scene's root
    }

    audio->PlaySound(AudioType::Click, nullptr, 0);
    const auto again = audio->EffectPlayers(AudioType::Click);
    ASSERT_EQ(again.size(), 2u);  // no new player: the first free one is reused
    EXPECT_TRUE(again[0]->activeSelf());
    EXPECT_FALSE(again[1]->activeSelf());
    if (pool) {
      EXPECT_EQ(pool->ObjectsOf("Click").size(), 2u);  // the players live in the shared pool
    }
  }
}

// A long session plays thousands of effects on the same few pooled players: the list of used
// sources names each player once instead of growing with every sound.
TEST(ComAudio, TheUsedSourcesStayAsManyAsThePlayers) {
  const PartialWorldFaults partialWorld;
  SoundWorld world;
  engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  ComAudio* audio = ComAudio::Instance();
  for (int i = 0; i < 500; ++i) {
    audio->PlaySound(i % 2 ? AudioType::Click : AudioType::Drop, nullptr, 0);
    world.rt.StepSeconds(i % 50 == 49 ? 10.5 : 0.1);  // now and then every player is collected
  }
  const size_t players = audio->EffectPlayers(AudioType::Click).size() + audio->EffectPlayers(AudioType::Drop).size();
  EXPECT_EQ(world.out->Count(Kind::Start), 500u);
  EXPECT_EQ(audio->effects.size(), players);
  EXPECT_LT(players, 250u);
}

TEST(ComAudio, MuteStartsNoEffectAndStopsTheMusic) {
  const PartialWorldFaults partialWorld;
  SoundWorld world;
  ComAudio* audio = ComAudio::Instance();
  audio->ChangeBgm(AudioType::GameBgm, true);
  engine::AudioSource* music = audio->bgm.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(&music->entity(), &audio->entity());  // the music plays on the manager's own object
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);

  SaveDataCom::Instance().MuteEffect = true;
  audio->PlaySound(AudioType::Click, nullptr, 0);
  EXPECT_TRUE(audio->EffectPlayers(AudioType::Click).empty());
  EXPECT_EQ(world.out->Count(Kind::Start, "Click"), 0u);
  audio->ChangeBgm(AudioType::GameBgm, true);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(world.out->Count(Kind::Stop, "GameBgm"), 1u);
  EXPECT_FALSE(world.out->IsSounding("GameBgm"));
}

TEST(ComAudio, MusicSwitchesRestartsAndSilences) {
  const PartialWorldFaults partialWorld;
  SoundWorld world;
  ComAudio* audio = ComAudio::Instance();
  audio->ChangeBgm(AudioType::FeverBGM, false);
  engine::AudioSource* music = audio->bgm.Get();
  EXPECT_FALSE(music->loop());
  EXPECT_EQ(music->clip()->name(), "FeverBGM");
  audio->ReduceBGM();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  audio->AddBGM();
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  audio->ChangeBgm(AudioType::GameBgm, true);
  EXPECT_TRUE(world.out->IsSounding("GameBgm"));
  EXPECT_FALSE(world.out->IsSounding("FeverBGM"));
  // The silence id plays no clip at all.
  audio->ChangeBgm(AudioType::NullBGM, true);
  EXPECT_EQ(music->clip(), nullptr);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(world.out->IsSounding("GameBgm"));
}

TEST(ComAudio, AMissingClipIsLookedUpOncePerScene) {
  const PartialWorldFaults partialWorld;
  SoundWorld world({AudioType::Click});
  ComAudio* audio = ComAudio::Instance();
  engine::LogCapture log;
  audio->PlaySound(AudioType::Compose, nullptr, 0);
  audio->PlaySound(AudioType::Compose, nullptr, 0);
  audio->SetDic(AudioType::Compose);
  EXPECT_EQ(log.CountErrors(), 1u);
  EXPECT_TRUE(log.ContainsError("ComResources/Audio/Compose"));
  ASSERT_EQ(audio->clipDic.count(AudioType::Compose), 1u);
  EXPECT_EQ(audio->clipDic[AudioType::Compose], nullptr);
  // The players are still taken (and collected later); they play nothing.
  const auto players = audio->EffectPlayers(AudioType::Compose);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_FALSE(players[0]->Get<engine::AudioSource>()->isPlaying());
  world.rt.StepSeconds(10.2);
  EXPECT_FALSE(players[0]->activeSelf());
  // A clip that exists is cached too: the same object comes back.
  EXPECT_EQ(audio->SetDic(AudioType::Click), audio->SetDic(AudioType::Click));
}

TEST(ComAudio, AMissingPlayerTemplateFailsBeforeAnySound) {
  const PartialWorldFaults partialWorld;
  SoundWorld world({AudioType::Click}, false);
  engine::LogCapture log;
  ComAudio* audio = ComAudio::Instance();
  log.Clear();
  audio->PlaySound(AudioType::Click, nullptr, 0);
  EXPECT_TRUE(log.ContainsError("EffectClip"));
  EXPECT_EQ(world.out->Count(Kind::Start), 0u);
  EXPECT_TRUE(audio->EffectPlayers(AudioType::Click).empty());
}

// Every registered clip is loaded and handed to the sound output to prepare, one a frame, so the
// first play of the fever's music converts nothing in its frame; a missing clip is not looked up
// ahead (its one error comes when it plays).
TEST(ComAudio, RegisteredClipsArePreparedOneAFrameAhead) {
  const PartialWorldFaults partialWorld;
  SoundWorld world({AudioType::Click, AudioType::GameBgm, AudioType::FeverBGM});
  engine::LogCapture log;
  ComAudio* audio = ComAudio::Instance();
  world.rt.StepFrames(1);
  EXPECT_EQ(world.out->prepared(), std::vector<std::string>{"Click"});
  world.rt.StepFrames(kAudioTypeCount);
  EXPECT_EQ(world.out->prepared(), (std::vector<std::string>{"Click", "GameBgm", "FeverBGM"}));
  EXPECT_FALSE(log.ContainsError("ComResources/Audio/")) << "a missing clip is not looked up ahead";
  EXPECT_EQ(audio->clipDic.count(AudioType::Compose), 0u);
  // The prepared clip is the one that plays.
  audio->ChangeBgm(AudioType::FeverBGM, false);
  EXPECT_EQ(audio->clipDic[AudioType::FeverBGM], audio->SetDic(AudioType::FeverBGM));
  EXPECT_TRUE(world.out->IsSounding("FeverBGM"));
  world.rt.StepFrames(5);
  EXPECT_EQ(world.out->prepared().size(), 3u) << "each clip once";
}

TEST(ComAudio, TheCacheBelongsToTheScenesManager) {
  const PartialWorldFaults partialWorld;
  SoundWorld world({AudioType::Click});
  ComAudio* first = ComAudio::Instance();
  first->SetDic(AudioType::Compose);
  engine::DestroyNow(&first->entity());
  engine::LogCapture log;
  ComAudio::Instance()->SetDic(AudioType::Compose);  // a new manager looks again
  size_t lookups = 0;
  for (const std::string& e : log.Errors())
    if (e.find("ComResources/Audio/Compose") != std::string::npos) ++lookups;
  EXPECT_EQ(lookups, 1u);
}

}  // namespace
