/*
 * Drives an audio source against a backend that makes no sound but records starts, stops, natural
 * ends and setting changes. Calls on the source turn into voice events, and stepping the runtime
 * moves playback forward, so tests compare the source's own state with what the backend was told.
 * The main distinction checked is between a clip that ends by itself, recorded as End, and one
 * that is cut off, recorded as Stop.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using Kind = NullAudioBackend::Kind;

namespace {

// The frame count is seconds * rate, cut to a whole number: 0.5 s at the default rate of 1000
// gives 500 mono samples.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds, int rate = 1000) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(static_cast<float>(i) * 0.3f) * 0.5f;
  return std::make_shared<AudioClip>(name, std::move(s), rate, 1);
}

struct AudioFixture : ::testing::Test {
  Runtime rt;
  // Held here as well as by the audio system, so a test can still inspect the record while the
  // source plays and stops.
  std::shared_ptr<NullAudioBackend> out = std::make_shared<NullAudioBackend>();
  AudioSource* source = nullptr;
  void SetUp() override {
    Audio::SetBackend(out);
    source = Entity::Create("ComAudio")->Add<AudioSource>();
  }
  // The backend is static state, so it is taken out before the next test installs its own.
  void TearDown() override { Audio::SetBackend(nullptr); }
};

TEST_F(AudioFixture, PlayAndStopAreRecordedWithTheSourceSettings) {
  source->SetClip(Tone("Click", 0.5f));
  source->SetVolume(0.7f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(out->Count(Kind::Start, "Click"), 1u);
  const AudioVoice& v = out->events().back().voice;
  EXPECT_FLOAT_EQ(v.volume, 0.7f);
  EXPECT_FLOAT_EQ(v.pitch, 1.0f);
  EXPECT_FALSE(v.loop);
  EXPECT_EQ(v.source, "ComAudio");
  EXPECT_TRUE(out->IsSounding("Click"));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(out->Count(Kind::Stop, "Click"), 1u);
  EXPECT_FALSE(out->IsSounding("Click"));
}

// A long headless run keeps only the last events, while the counts still cover every one.
TEST_F(AudioFixture, TheRecordKeepsTheLastEventsAndCountsEveryOne) {
  source->SetClip(Tone("Click", 0.5f));
  // Every round records two events, so the total runs far past the limit and early ones must be
  // dropped. The last event is a Stop, and finding a Start at the front shows that the kept
  // stretch begins on a whole round.
  const size_t plays = NullAudioBackend::kEventsKept + 300;
  for (size_t i = 0; i < plays; ++i) {
    source->Play();
    source->Stop();
  }
  EXPECT_EQ(out->events().size(), NullAudioBackend::kEventsKept);
  EXPECT_EQ(out->Count(Kind::Start, "Click"), plays);
  EXPECT_EQ(out->Count(Kind::Stop), plays);
  EXPECT_EQ(out->Count(Kind::Start, "Other"), 0u);
  EXPECT_EQ(out->events().back().kind, Kind::Stop);
  EXPECT_EQ(out->events().front().kind, Kind::Start);
  out->Clear();
  EXPECT_EQ(out->Count(Kind::Start, "Click"), 0u);
  EXPECT_TRUE(out->events().empty());
}

TEST_F(AudioFixture, ANonLoopingClipEndsByItselfOnRealTime) {
  source->SetClip(Tone("Medal", 0.5f));
  source->Play();
  Time::SetTimeScale(0);  // paused game: sound goes on
  // 20 frames of 1/60 s reach 0.333 s of the 0.5 s clip. The 12 that follow make 32 frames, or
  // 0.533 s, which is past its end.
  rt.StepFrames(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 20.0f / 60.0f, 1e-3f);
  rt.StepFrames(12);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(out->Count(Kind::End, "Medal"), 1u);
  EXPECT_EQ(out->Count(Kind::Stop), 0u);
  // The time scale is static, so it is put back to normal speed.
  Time::SetTimeScale(1);
}

TEST_F(AudioFixture, LoopingMusicWrapsAndPitchSpeedsItUp) {
  source->SetClip(Tone("GameBgm", 1.0f));
  source->SetLoop(true);
  source->SetPitch(2);
  source->Play();
  // Pitch 2 plays the clip at double speed, so 1.25 s covers 2.5 s. The 1 s loop wraps twice and
  // stands at 0.5 s, and wrapping records no End.
  rt.StepSeconds(1.25);  // 2.5 s of clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
  EXPECT_EQ(out->Count(Kind::End), 0u);
}

TEST_F(AudioFixture, PlayAgainRestartsAndANewClipStopsTheOldOne) {
  source->SetClip(Tone("FightBGM2", 2.0f));
  source->Play();
  rt.StepFrames(30);
  // Playing a sounding clip again first stops its voice, so the record gains a Stop and a second
  // Start, and time returns to 0.
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0);
  EXPECT_EQ(out->Count(Kind::Stop, "FightBGM2"), 1u);
  EXPECT_EQ(out->Count(Kind::Start, "FightBGM2"), 2u);
  // Changing the clip stops the old voice but does not start the new one; that needs another Play.
  source->SetClip(Tone("FeverBGM", 2.0f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(out->Count(Kind::Stop, "FightBGM2"), 2u);
  // The silent music id: no clip, play from the start, nothing sounds.
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(out->sounding().empty());
}

TEST_F(AudioFixture, VolumeChangesReachPlayingVoicesAndMuteIsKept) {
  source->SetClip(Tone("GameBgm", 5.0f));
  source->Play();
  // Each of the three setter calls made during playback sends one Change, hence the count of 3 at
  // the end. The request for 1.5 is held at 1.
  source->SetVolume(0);  // reduce the music
  EXPECT_FLOAT_EQ(out->sounding().begin()->second.volume, 0);
  source->SetVolume(1.5f);  // clamped
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->SetMute(true);
  EXPECT_TRUE(out->sounding().begin()->second.mute);
  EXPECT_EQ(out->Count(Kind::Change), 3u);
}

TEST_F(AudioFixture, OneShotsOverlapEndOnTheirOwnAndStopWithTheSource) {
  auto shot = Tone("target_broken1", 0.2f);
  source->SetVolume(0.5f);
  source->PlayOneShot(shot, 0.5f);
  source->PlayOneShot(shot);
  EXPECT_EQ(source->oneShotCount(), 2);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the clip
  // One-shot volume is the source's times the call's: 0.5 * 0.5 = 0.25. The second call gives no
  // scale of its own.
  EXPECT_FLOAT_EQ(out->events()[0].voice.volume, 0.25f);
  EXPECT_TRUE(out->events()[0].voice.oneShot);
  // 15 frames are 0.25 s, longer than the 0.2 s shot, so both overlapping voices end naturally.
  rt.StepFrames(15);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_EQ(out->Count(Kind::End, "target_broken1"), 2u);
  source->PlayOneShot(shot);
  // Stop also cuts one-shots, although they never counted towards isPlaying.
  source->Stop();
  EXPECT_EQ(out->Count(Kind::Stop, "target_broken1"), 1u);
  LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("without a clip"));
}

TEST_F(AudioFixture, DisabledSourcesPlayNothingAndDeactivationStopsThem) {
  source->SetClip(Tone("Click", 1.0f));
  source->Play();
  source->entity().SetActive(false);  // the pool collects the effect player
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(out->Count(Kind::Stop, "Click"), 1u);
  LogCapture log;
  // With its entity inactive the source refuses to play: the start count stays at 1 and a message
  // is logged.
  source->Play();
  EXPECT_EQ(out->Count(Kind::Start, "Click"), 1u);
  EXPECT_TRUE(log.Contains("disabled"));
  // Activation alone does not resume the clip. Had it started one, the Play below would have
  // brought the count to 3.
  source->entity().SetActive(true);
  source->Play();
  EXPECT_EQ(out->Count(Kind::Start, "Click"), 2u);
}

TEST_F(AudioFixture, PauseHoldsThePlaceAndResumes) {
  source->SetClip(Tone("Rotate", 1.0f));
  source->Play();
  rt.StepFrames(6);
  source->Pause();
  const float at = source->time();
  // The 6 frames before and these 60 would add up to 1.1 s, enough to finish the 1 s clip if the
  // pause did not hold.
  rt.StepFrames(60);
  EXPECT_FLOAT_EQ(source->time(), at);
  EXPECT_TRUE(source->isPaused());
  source->UnPause();
  rt.StepFrames(6);
  EXPECT_GT(source->time(), at);
  EXPECT_EQ(out->Count(Kind::Pause), 1u);
  EXPECT_EQ(out->Count(Kind::Resume), 1u);
}

TEST_F(AudioFixture, PlayOnAwakeAndClonesStartSilent) {
  source->SetClip(Tone("EffectClip", 1.0f));
  source->SetVolume(0.3f);
  source->Play();
  // The clone takes over settings such as volume but not the playing state, so the backend still
  // has a single Start.
  Entity* copy = Clone(source->entity());
  auto* c = copy->Get<AudioSource>();
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->volume(), 0.3f);
  EXPECT_EQ(out->Count(Kind::Start), 1u);
  auto* awake = Entity::Create("Banner")->Add<AudioSource>();
  awake->SetClip(Tone("Notify", 1.0f));
  awake->playOnAwake = true;
  // The component was added to an active entity before the flag was set, so the entity is switched
  // off and on to go through activation with it.
  awake->entity().SetActive(false);
  awake->entity().SetActive(true);
  EXPECT_TRUE(awake->isPlaying());
}

TEST_F(AudioFixture, TheListenerAndMasterVolumeReachTheBackendEachFrame) {
  Entity* cam = Entity::Create("Main Camera");
  cam->transform().SetPosition({1, 2, 3});
  cam->Add<AudioListener>();
  Audio::SetMasterVolume(0.4f);
  // The backend is told once per frame, so two steps give two frames carrying the camera's
  // position and the master volume.
  rt.StepFrames(2);
  EXPECT_EQ(out->frames(), 2);
  EXPECT_EQ(out->lastListener().position, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(out->lastListener().masterVolume, 0.4f);
  // Master volume is static and would otherwise carry over to later tests.
  Audio::SetMasterVolume(1);
}

TEST_F(AudioFixture, DestroyingAPlayingSourceLetsItsVoiceGo) {
  source->SetClip(Tone("Sell", 1.0f));
  source->Play();
  // Destroying the entity must also end its voice at the backend, or a sound would go on with no
  // source left to stop it.
  DestroyNow(&source->entity());
  EXPECT_TRUE(out->sounding().empty());
}

}  // namespace
