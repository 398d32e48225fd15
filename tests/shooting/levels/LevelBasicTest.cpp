// Wave objects: prepare and active show their holders with outlines, exit reports a passed wave
// in normal levels only, and the wave's motion scripts pause, resume and slow together.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/WaveMananger.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/WaveWorld.h"

using engine::OutlineHighlighter;
using wave_test::MakeWave;
using wave_test::Shown;

namespace {

// A motion script whose one value its tween drives, linearly from 0 to 1 in 1 s.
struct Mover : TweenStateBasic {
  float x = 0;
  void Drive() {
    // Linear easing from 0 to 1 over one second makes x equal to the seconds the tween has played,
    // so the tests can read elapsed motion time straight from x.
    m_Tween = engine::tween::To(
                  this, [this] { return x; }, [this](const float& v) { x = v; }, 1.0f, 1.0f)
                  .Ease(engine::Easing::Linear);
  }
};

class WaveObject : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    // Set before the manager is fetched, so that its set-up already finds this value in the save.
    SaveDataCom::Instance().MaxGunLevel = 2;
    manager = GameManager::Instance();
    // The fixture counts CloseWave broadcasts, which is how a wave reports that it was passed.
    EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack<>(this, &WaveObject::WavePassed));
  }
  void WavePassed() { ++passed; }
  // Outlined means a constant black outline. An object without a highlighter, or with one in
  // another mode or colour, counts as not outlined.
  static bool Outlined(engine::Entity& e) {
    const auto* o = e.Get<OutlineHighlighter>();
    return o && o->mode == OutlineHighlighter::Mode::Constant && o->color == engine::Color::Black();
  }

  engine::Runtime rt;
  GameManager* manager = nullptr;
  int passed = 0;
};

TEST_F(WaveObject, PrepareShowsTheBarrierOutlinedAndMakesTheTargetCurrent) {
  Level* wave = MakeWave("Wave", 1);
  WaveMananger* registry = WaveMananger::Get();
  registry->AddWave(1, wave);
  wave->OnPrepare();
  EXPECT_TRUE(Shown(wave->Barrier));
  EXPECT_FALSE(Shown(wave->Target));
  EXPECT_TRUE(Outlined(*wave->BarrierObj));
  EXPECT_FALSE(Outlined(wave->ShootTarget->entity()));
  EXPECT_EQ(registry->GetCurrentTarget(1), wave->ShootTarget.Get());
  wave->OnActive();
  EXPECT_TRUE(Shown(wave->Target));
  EXPECT_TRUE(Outlined(wave->ShootTarget->entity()));
}

TEST_F(WaveObject, ATargetHolderWithAnOccluderKeepsItsOutlines) {
  Level* wave = MakeWave("Wave");
  auto* occluder = wave->Target->entity().Add<OutlineHighlighter>();
  // A highlighter marked as occluder on the holder makes OnActive show the holder without touching
  // outlines: the target's own flashing goes on, and the occluder's highlighter stays off.
  occluder->occluder = true;
  auto* own = wave->ShootTarget->entity().Get<OutlineHighlighter>();
  own->FlashingOn(engine::Color::White(), engine::Color::Black(), 2);
  wave->OnActive();
  EXPECT_TRUE(Shown(wave->Target));
  EXPECT_EQ(own->mode, OutlineHighlighter::Mode::Flashing);
  EXPECT_EQ(occluder->mode, OutlineHighlighter::Mode::Off);
}

TEST_F(WaveObject, LeavingAWavePassesOneWaveInNormalLevelsOnly) {
  struct Case {
    GamEnum::eLevelType type;
    int passed;
  };
  for (const Case c : {Case{GamEnum::eLevelType::Normal, 1}, Case{GamEnum::eLevelType::Rally, 0},
                       Case{GamEnum::eLevelType::Arena, 0}, Case{GamEnum::eLevelType::FreeMove, 0}}) {
    // Reset for each case, because the listener adds to the same counter throughout the loop.
    passed = 0;
    manager->LevelType = c.type;
    MakeWave("Wave")->OnExit();
    EXPECT_EQ(passed, c.passed) << static_cast<int>(c.type);
  }
}

TEST_F(WaveObject, ItsMotionScriptsPauseResumeAndSlowTogether) {
  Level* wave = MakeWave("Wave");
  auto* onBarrier = wave->BarrierObj->Add<Mover>();  // under a hidden holder: collected too
  auto* onTarget = wave->ShootTarget->entity().Add<Mover>();
  auto* gone = wave->entity().Add<Mover>();
  // The scripts are collected at the moment of this call, so they have to be added first. It finds
  // one under the barrier, one on the target and one on the wave's own object.
  wave->InitTweenStateBasic();
  ASSERT_EQ(wave->tweenStateBasics.size(), 3u);
  for (Mover* m : {onBarrier, onTarget, gone}) m->Drive();
  engine::DestroyNow(gone);  // a script gone since it was collected is skipped
  rt.StepFrames(15);         // 0.25 s
  // If Stop did not hold the tweens, the 60 frames that follow would carry x to 1. Both must
  // instead stay at the 0.25 reached before it.
  wave->Stop();
  rt.StepFrames(60);
  EXPECT_NEAR(onBarrier->x, 0.25f, 1e-4f);
  EXPECT_NEAR(onTarget->x, 0.25f, 1e-4f);
  // OnPau resumes what Stop paused. At a scale of 0.2 the next 15 frames add 0.25 * 0.2 = 0.05,
  // which takes x from 0.25 to 0.3.
  wave->OnPau();
  wave->ScaleTween(0.2f);
  rt.StepFrames(15);
  EXPECT_NEAR(onBarrier->x, 0.3f, 1e-4f);
  EXPECT_NEAR(onTarget->x, 0.3f, 1e-4f);
  // Collecting again replaces the list.
  wave->InitTweenStateBasic();
  // Two are left of the three, since the destroyed script is no longer found. Appending to the old
  // list would have given more.
  EXPECT_EQ(wave->tweenStateBasics.size(), 2u);
}

TEST_F(WaveObject, BackInThePoolItForgetsItsScriptsTargetAndBarrier) {
  Level* wave = MakeWave("Wave");
  wave->BarrierObj->Add<Mover>();
  wave->InitTweenStateBasic();
  // Deactivating the object is what clears the references, just as when the pool takes it back.
  // The Mover is there so that the list has something to lose.
  wave->entity().SetActive(false);
  EXPECT_TRUE(wave->tweenStateBasics.empty());
  EXPECT_FALSE(wave->ShootTarget);
  EXPECT_FALSE(wave->BarrierObj);
  // Reused for a barrier-only wave, it names no barrier or target of its earlier use.
  wave->entity().SetActive(true);
  EXPECT_FALSE(wave->BarrierObj);
  EXPECT_FALSE(wave->ShootTarget);
}

TEST_F(WaveObject, ACopyOfAWaveRefersToItsOwnHoldersAndStartsWithoutScripts) {
  Level* original = MakeWave("Template");
  original->BarrierObj->Add<Mover>();
  original->InitTweenStateBasic();
  // References inside the wave must be redirected to the matching objects of the copy; otherwise
  // showing the copy would show the template's holders. The script list is not carried over, so
  // InitTweenStateBasic has to run on the copy, while a plain value such as LineInArena is kept.
  Level* copy = engine::CloneOf(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->tweenStateBasics.empty());
  ASSERT_TRUE(copy->Barrier);
  EXPECT_TRUE(copy->Barrier->IsChildOf(copy->transform()));
  EXPECT_TRUE(copy->Target->IsChildOf(copy->transform()));
  EXPECT_TRUE(copy->BarrierObj->transform().IsChildOf(copy->transform()));
  EXPECT_TRUE(copy->ShootTarget->transform().IsChildOf(copy->transform()));
  EXPECT_EQ(copy->LineInArena, original->LineInArena);
}

}  // namespace
