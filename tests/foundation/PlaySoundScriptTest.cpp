/*
 * Checks that an animator state carrying the sound behaviour starts its clip on the entity's audio
 * source when the state is entered, even with effects muted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Animator.h"
#include "foundation/PlaySoundScript.h"
#include "tests/foundation/SoundWorld.h"

namespace {

using Kind = engine::NullAudioBackend::Kind;

TEST(PlaySoundScript, EnteringItsStatePlaysTheClipEvenWhenMuted) {
  SoundWorld world;
  SaveDataCom::Instance().MuteEffect = true;  // the hook does not ask
  auto clip = std::make_shared<engine::AudioClip>("Reload", std::vector<float>(500, 0.2f), 1000, 1);
  auto controller = std::make_shared<engine::AnimatorController>("Gun");
  controller->AddState("Idle", 1.0f);
  controller->AddState("Reload", 0.5f).AddBehaviour<PlaySoundScript>(clip);
  engine::Entity* gun = engine::Entity::Create("Gun");
  auto* source = gun->Add<engine::AudioSource>();
  auto* animator = gun->Add<engine::Animator>();
  animator->SetController(controller);
  // Idle was added first and is running; merely having the behaviour on another state must start
  // nothing.
  world.rt.StepFrames(2);
  EXPECT_EQ(world.out->Count(Kind::Start, "Reload"), 0u);
  // No frame is stepped after this call, so the clip has to start within Play itself.
  animator->Play("Reload");
  EXPECT_EQ(source->clip(), clip);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(world.out->Count(Kind::Start, "Reload"), 1u);
}

}  // namespace
