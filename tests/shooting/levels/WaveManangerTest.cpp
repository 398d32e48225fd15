// The wave registry: lines made by registration, the order of a wave's steps as lines open and
// activate, queries on lines that do not exist, and the clearing on every way out of a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAsyncScene.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/WaveWorld.h"

using wave_test::Journal;
using wave_test::JournalWave;
using wave_test::MakeWave;
using wave_test::Shown;

namespace {

// Exercises the wave registry on its own, with the fixture standing in for the loader and
// recording the events the registry sends. Line registers journalled waves under ids from 1; a
// test opens and activates them, then reads one shared journal that shows the order of calls
// across waves. OpenAllWave prepares and shows the first wave, OpenWave leaves the current one and
// prepares the next, and ActiveWave shows it and asks for one more. A line's index is the number
// of the next wave to open, not of the current one.
class Registry : public ::testing::Test {
  // Declared before the runtime, so it is in place while the runtime is built and until after it
  // is torn down.
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    SaveDataCom::Instance().MaxGunLevel = 2;
    manager = GameManager::Instance();
    manager->LevelType = GamEnum::eLevelType::Normal;
    registry = WaveMananger::Get();
    ASSERT_NE(registry, nullptr);
    EventCenter::AddListener(EventTypeEnum::GenerateNextTarget, CallBack<int>(this, &Registry::NextTarget));
    EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack<>(this, &Registry::WavePassed));
  }
  // Records the line first and then runs the test's own answer, if it set one. With none set,
  // requests are noted and nothing is built.
  void NextTarget(int line) {
    asked.push_back(line);
    if (onNext) onNext(line);
  }
  void WavePassed() { ++passed; }
  // Waves 1..n on a line, registered in order.
  std::vector<JournalWave*> Line(int n, int line = 0) {
    std::vector<JournalWave*> out;
    for (int id = 1; id <= n; ++id) {
      JournalWave* w = MakeWave<JournalWave>("Wave" + std::to_string(line) + "_" + std::to_string(id), line);
      w->journal = &journal;
      w->id = id;
      registry->AddWave(id, w);
      out.push_back(w);
    }
    return out;
  }

  engine::Runtime rt;
  GameManager* manager = nullptr;
  WaveMananger* registry = nullptr;
  Journal journal;
  std::vector<int> asked;  // lines of the GenerateNextTarget sent
  std::function<void(int)> onNext;
  int passed = 0;
};

TEST_F(Registry, TheFirstOpeningPreparesAndShowsWaveOneWithoutAskingForMore) {
  auto waves = Line(3);
  EXPECT_EQ(registry->GetCurrentIndex(0), 1);
  EXPECT_EQ(registry->GetCurentLevelBasic(0), nullptr);
  registry->OpenAllWave();
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"prepare 1", "active 1"}));
  EXPECT_EQ(registry->GetCurrentIndex(0), 2);
  EXPECT_TRUE(Shown(waves[0]->Barrier));
  EXPECT_TRUE(Shown(waves[0]->Target));
  EXPECT_EQ(registry->GetCurrentTarget(0), waves[0]->ShootTarget.Get());
  EXPECT_EQ(registry->GetCurentLevelBasic(0), waves[0]);
  // The first opening shows the target without a separate ActiveWave and sends no request; the
  // first request comes when wave 2 is activated.
  EXPECT_TRUE(asked.empty());
  // Nothing of the later waves is shown yet.
  EXPECT_FALSE(Shown(waves[1]->Barrier));
}

TEST_F(Registry, EachLaterWaveExitsTheCurrentThenPreparesAndIsShownOnlyWhenActivated) {
  auto waves = Line(3);
  registry->OpenAllWave();
  journal.calls.clear();
  registry->OpenWave(0);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"exit 1", "prepare 2"}));
  EXPECT_EQ(registry->GetCurrentIndex(0), 3);
  EXPECT_TRUE(Shown(waves[1]->Barrier));
  EXPECT_FALSE(Shown(waves[1]->Target));
  // The target is the line's current one as soon as the wave opens, although it stays hidden until
  // ActiveWave.
  EXPECT_EQ(registry->GetCurrentTarget(0), waves[1]->ShootTarget.Get());
  EXPECT_TRUE(asked.empty());
  registry->ActiveWave(0);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"exit 1", "prepare 2", "active 2"}));
  EXPECT_TRUE(Shown(waves[1]->Target));
  EXPECT_EQ(asked, std::vector<int>{0});
  // Leaving wave 1 of a normal level passed one wave.
  EXPECT_EQ(passed, 1);
}

TEST_F(Registry, LeavingAWaveOutsideNormalLevelsPassesNoWave) {
  for (GamEnum::eLevelType type : {GamEnum::eLevelType::Rally, GamEnum::eLevelType::Arena}) {
    registry->Clear();
    manager->LevelType = type;
    Line(2);
    registry->OpenAllWave();
    registry->OpenWave(0);
    EXPECT_EQ(passed, 0) << static_cast<int>(type);
  }
}

TEST_F(Registry, TheNextWaveIsBuiltInsideTheActivation) {
  Line(2);
  // The loader answers by registering one more wave on that line.
  onNext = [&](int line) { registry->AddWave(3, MakeWave("Wave0_3", line)); };
  registry->OpenAllWave();
  registry->OpenWave(0);
  registry->ActiveWave(0);
  // Checked with no frame stepped since, so the wave was added while ActiveWave was still running:
  // the registry has to accept an insertion at that point.
  ASSERT_EQ(registry->wave_Instances.at(0).WaveObjDic.count(3), 1u);
  registry->OpenWave(0);
  EXPECT_EQ(registry->GetCurentLevelBasic(0)->name(), "Wave0_3");
}

TEST_F(Registry, ALineThatDoesNotExistAnswersNothing) {
  auto waves = Line(2);
  registry->OpenAllWave();
  journal.calls.clear();
  EXPECT_EQ(registry->GetCurrentIndex(7), 0);
  EXPECT_EQ(registry->GetCurrentTarget(7), nullptr);
  EXPECT_EQ(registry->GetCurentLevelBasic(7), nullptr);
  EXPECT_FALSE(registry->IsEnd(7));
  registry->OpenWave(7);
  registry->ActiveWave(7);
  registry->OnStopMove(7);
  registry->OnRecoverMove(7);
  registry->SetCurrentTarget(waves[1]->ShootTarget.Get(), 7);
  EXPECT_TRUE(journal.calls.empty());
  EXPECT_TRUE(asked.empty());
  // Neither the queries nor the commands may create the line they are asked about, as a map lookup
  // with operator[] would.
  EXPECT_EQ(registry->wave_Instances.count(7), 0u);
  EXPECT_EQ(registry->GetCurrentTarget(0), waves[0]->ShootTarget.Get());
}

TEST_F(Registry, ABarrierOnlyWaveLeavesItsLineWithoutATarget) {
  registry->AddWave(1, MakeWave("Wave1"));
  registry->AddWave(2, MakeWave("Wave2", 0, /*withTarget=*/false));
  registry->OpenAllWave();
  EXPECT_NE(registry->GetCurrentTarget(0), nullptr);
  registry->OpenWave(0);
  // Opening a wave without a target has to clear the line's target; otherwise the target of wave
  // 1, already left, would still be the answer.
  EXPECT_EQ(registry->GetCurrentTarget(0), nullptr);
  registry->SetCurrentTarget(nullptr, 0);
  EXPECT_EQ(registry->GetCurrentTarget(0), nullptr);
}

TEST_F(Registry, TheFirstWaveRegisteredUnderAnIdStays) {
  Level* first = MakeWave("First");
  Level* second = MakeWave("Second");
  // Gives the second wave a motion script to collect, so the test can see that AddWave still
  // prepares a wave it does not keep.
  second->entity().Add<TweenStateBasic>();
  registry->AddWave(1, first);
  registry->AddWave(1, second);
  EXPECT_EQ(registry->wave_Instances.at(0).WaveObjDic.size(), 1u);
  EXPECT_EQ(registry->wave_Instances.at(0).WaveObjDic.at(1).Get(), first);
  // The second still collected its motion scripts.
  EXPECT_EQ(second->tweenStateBasics.size(), 1u);
}

TEST_F(Registry, OpeningPastTheLastWaveChangesNothing) {
  const ExpectFaults declared{"WaveMananger: no wave 3 to open"};
  auto waves = Line(2);
  registry->OpenAllWave();
  EXPECT_TRUE(registry->IsEnd(0));  // the next to open is the last wave
  registry->OpenWave(0);
  // With two waves IsEnd is true at index 2 and false again at 3, so it tells that one last wave
  // is left to open, not that the line is finished.
  EXPECT_FALSE(registry->IsEnd(0));
  journal.calls.clear();
  engine::LogCapture log;
  // Index 3 has no wave, so wave 2 is not told to exit and stays current, and the index does not
  // run on to 4.
  registry->OpenWave(0);
  EXPECT_TRUE(journal.calls.empty());
  EXPECT_EQ(registry->GetCurrentIndex(0), 3);
  EXPECT_EQ(registry->GetCurentLevelBasic(0), waves[1]);
  EXPECT_TRUE(log.ContainsError("no wave 3"));
}

TEST_F(Registry, ArenaLanesOpenPauseAndResumeTogether) {
  std::vector<std::vector<JournalWave*>> lanes;
  for (int lane = 0; lane < 3; ++lane) lanes.push_back(Line(2, lane));
  registry->OpenAllWave();
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(registry->GetCurrentIndex(lane), 2) << lane;
    EXPECT_TRUE(Shown(lanes[static_cast<size_t>(lane)][0]->Target)) << lane;
  }
  EXPECT_EQ(registry->GetAllActiveLevelBasic().size(), 3u);
  registry->OpenWave(1);
  registry->ActiveWave(1);
  EXPECT_EQ(asked, std::vector<int>{1});
  EXPECT_EQ(registry->GetCurrentIndex(0), 2);
  EXPECT_EQ(registry->GetCurrentIndex(1), 3);

  // A motion script on each lane's current wave.
  std::vector<TweenStateBasic*> scripts;
  // Sized before the loop and not resized later, because each tween keeps a pointer to its slot.
  std::vector<float> values(3, 0.0f);
  for (int lane = 0; lane < 3; ++lane) {
    LevelBasic* current = registry->GetCurentLevelBasic(lane);
    auto* s = current->entity().Add<TweenStateBasic>();
    float* v = &values[static_cast<size_t>(lane)];
    s->m_Tween = engine::tween::To(
                     s, [v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f)
                     .Ease(engine::Easing::Linear);
    // Waves collect their motion scripts when they are registered, so one added afterwards has to
    // be picked up by this call.
    current->InitTweenStateBasic();
    scripts.push_back(s);
  }
  registry->StopAllWave();
  rt.StepFrames(30);
  for (float v : values) EXPECT_FLOAT_EQ(v, 0);
  registry->OnRecoverMoveAll();
  rt.StepFrames(30);
  // Thirty frames are half a second of a one-second linear tween. Had the 30 stopped frames
  // counted as well, the values would be at 1.
  for (float v : values) EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(Registry, ClearingForgetsEveryLineAndANewLevelStartsAfresh) {
  Line(3);
  registry->OpenAllWave();
  registry->OpenWave(0);
  registry->Clear();
  EXPECT_TRUE(registry->wave_Instances.empty());
  // 0 means there is no such line, while the 1 below means a line whose first wave has not been
  // opened.
  EXPECT_EQ(registry->GetCurrentIndex(0), 0);
  registry->AddWave(1, MakeWave("Next level"));
  EXPECT_EQ(registry->GetCurrentIndex(0), 1);
  EXPECT_EQ(registry->GetCurentLevelBasic(0), nullptr);
}

TEST_F(Registry, TheSceneLoadersClearIt) {
  engine::Scenes::Register("SimpleMain4", [] {});
  Line(2);
  ASSERT_TRUE(LoadAsyncScene::ClearWaveRegistry);
  LoadAsyncScene::DirectLoadScene("SimpleMain4");
  // Checked before a frame is stepped, so the clearing has to happen inside the load call itself.
  EXPECT_TRUE(registry->wave_Instances.empty());
  rt.StepFrames(2);
  // The registry outlives the scene change.
  EXPECT_EQ(WaveMananger::Get(), registry);
  EXPECT_EQ(registry->entity().name(), "WaveMananger");
}

TEST_F(Registry, ALevelsFirstWaveClearsTheResultsALevelLeftUnsettledHadLeft) {
  WaveDataAwared& results = manager->M_WaveDataAwared();
  results = WaveDataAwared{30, 4, 2, 1, 9, 12};
  registry->AddWave(1, MakeWave("Wave1"));
  // One sum covers the six fields set above: they start at 58 together, and registering wave 1 has
  // to bring that to 0.
  EXPECT_EQ(
      results.Score + results.Diamond + results.Coin + results.SkillEnergy + results.RallyDistance + results.ArenaScore,
      0);
  // Later waves of the same level keep what the level has won.
  results.Score = 6;
  registry->AddWave(2, MakeWave("Wave2"));
  EXPECT_EQ(results.Score, 6);
}

}  // namespace
