// The wave builder on the game's own templates: one wave built from new copies (segment, wave
// object, target and barrier, the target cut ahead) and from pooled ones, and a frame of a
// normal level with three live segments and debris of broken targets awake.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/PerfTable.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/Resource.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveLoader.h"
#include "shooting/levels/WaveMananger.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Brings up a whole level for one benchmark run: its constructor installs the engine, save data,
// templates, pool and wave loader, and its destructor takes them down. rt is declared first, so it
// is destroyed last, after the destructor's body has used it.
struct TrackWorld {
  engine::Runtime rt;
  engine::LogCapture quiet;
  LoadWave* loadWave = nullptr;

  TrackWorld() {
    quiet.SetQuiet(true);
    engine::physics::Install(rt);
    engine::tween::Install(rt);
    engine::InstallRenderAssetProviders();
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    SaveDataCom::DropInstance();
    // The loader yields no text and the instance is then overwritten with the defaults, so the run
    // does not hang on a stored save.
    SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
    SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
    SaveDataCom::Instance().shootingLevel = 5;
    content::RegisterShootingTemplates();
    content::RegisterTrackTemplates();
    GameManager::Instance()->LevelType = GamEnum::eLevelType::Normal;
    engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
    engine::Entity* lists = engine::Entity::Create("Resource");
    // The entity stays inactive while Resource is added and filled, so its lists are complete by
    // the time it is switched on.
    lists->SetActive(false);
    content::FillResourceLists(*lists->Add<Resource>());
    lists->SetActive(true);
    engine::Entity* e = engine::Entity::Create("LoadWave");
    // Held inactive for the same reason: both prefabs must be set before activation starts
    // building waves from them.
    e->SetActive(false);
    loadWave = e->Add<LoadWave>();
    loadWave->PrepabWave = engine::Templates::Get(content::kWaveTemplate);
    loadWave->ScenePrefab = engine::Templates::Get(std::string(content::kEnvironmentFolder) + "/Env_02");
    e->SetActive(true);  // the level's first four waves
    rt.Step(kFrame);
    FinishCuts();
  }
  ~TrackWorld() {
    // The runtime quits while the event centre and the save data still exist. Those two are
    // reached through static calls and do not belong to this object, so they are emptied here for
    // the next TrackWorld.
    rt.Quit();
    EventCenter::Clear();
    SaveDataCom::DropInstance();
  }

  // The pieces of every new target still pending, as the frames after their builds make them.
  void FinishCuts() {
    // A reference whose target has gone gives null and is passed over. The list is cleared
    // afterwards, so a second call does not finish the same cuts again.
    for (const auto& ref : loadWave->pendingCuts)
      if (ShatterTool* tool = ref.Get()) tool->FinishCut();
    loadWave->pendingCuts.clear();
  }

  // One wave with its target's pieces made.
  LevelBasic* Build(int id) {
    // The cuts finish before the wave is returned, so a timed call to Build includes them. The
    // result may be null, and the benchmarks test it.
    LevelBasic* wave = loadWave->Loader()->InstanceWave(id, GamEnum::WaveType::Common, loadWave->Loader()->_TargetName,
                                                        "Barrier_Easy1_03", "", nullptr, false, 10, 1.0f, "");
    FinishCuts();
    return wave;
  }
};

void BM_WaveBuildNew(benchmark::State& state) {
  TrackWorld w;
  int id = 100;
  for (auto _ : state) {
    // Clearing up is untimed. Segments are destroyed, not collected, so this loop hands no copies
    // to the pool for the next build. The first pass also removes the segments the constructor
    // left.
    state.PauseTiming();
    for (auto& segment : w.loadWave->scenelist) engine::DestroyNow(segment.Get());
    w.loadWave->scenelist.clear();
    w.loadWave->waveindex = 0;
    w.rt.Step(kFrame);
    state.ResumeTiming();
    if (!w.Build(++id)) state.SkipWithError("no wave built");
  }
}
BENCHMARK(BM_WaveBuildNew)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
PERF_ROW(BM_WaveBuildNew, "Build one wave from new copies (segment, wave object, target cut ahead, barrier)",
         "at most 5 ms", 1e-6, "ms", 5);

void BM_WaveBuildPooled(benchmark::State& state) {
  TrackWorld w;
  ObjectPool* pool = ObjectPool::Instance();
  int id = 100;
  // Built before the loop so that the first pass already has a wave to give back.
  LevelBasic* wave = w.Build(++id);
  for (auto _ : state) {
    state.PauseTiming();
    // The last wave's four parts go back to the pool untimed, ready for the build that follows.
    // The segment is read with back() and must be collected before pop_back drops it from the
    // list.
    pool->CollectObject(wave->BarrierObj.Get());
    pool->CollectObject(&wave->ShootTarget->entity());
    pool->CollectObject(&wave->entity());
    pool->CollectObject(w.loadWave->scenelist.back().Get());
    w.loadWave->scenelist.pop_back();
    w.loadWave->waveindex = 0;
    state.ResumeTiming();
    wave = w.Build(++id);
    if (!wave) state.SkipWithError("no wave built");
  }
}
BENCHMARK(BM_WaveBuildPooled)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_WaveBuildPooled, "Build one wave from pooled copies (segment, wave object, target, barrier)",
         "at most 5 ms", 1e-6, "ms", 5);

// Six waves on three segments, wave 1 open; targets broken until 50 pieces are awake. The frames
// measured stay inside the 3 s before the pieces are parked.
void BM_NormalLevelFrame(benchmark::State& state) {
  TrackWorld w;
  // Two more calls on top of the waves the constructor made. The resulting number of segments is
  // checked before anything is measured.
  w.loadWave->GenerateNext(0);
  w.loadWave->GenerateNext(0);
  w.FinishCuts();
  WaveMananger::Get()->OpenAllWave();
  size_t awake = 0;
  for (int id = 1; id <= 6 && awake < 50; ++id) {
    const auto& line = WaveMananger::Get()->wave_Instances.at(0);
    auto it = line.WaveObjDic.find(id);
    // An id missing from the line, or a wave without a target, is passed over; the second loop
    // makes up the shortfall.
    if (it == line.WaveObjDic.end() || !it->second || !it->second->ShootTarget) continue;
    it->second->ShootTarget->entity().Get<BreakableItem>()->Break();
    w.rt.Step(kFrame);
    // The count is taken afresh after each break, not added up, and the frame stepped before it
    // lets the break take effect.
    awake = engine::FindAll<engine::physics::RigidBody>().size();
  }
  // More targets stand beside the track and break until 50 pieces are awake.
  engine::Entity* prefab = ResourceMananger::Instance()->GetTargetPrefab(w.loadWave->Loader()->_TargetName);
  // Targets stand at x = 4 and z = 12, 15, 18 and so on, up to 69 for the twentieth. Without a
  // prefab the loop does not run, and the check on 50 pieces below reports it.
  for (int extra = 0; awake < 50 && extra < 20 && prefab; ++extra) {
    engine::Entity* t = engine::Clone(*prefab, engine::Vector3(4, 0, 12.0f + 3.0f * static_cast<float>(extra)),
                                      engine::Quaternion(1, 0, 0, 0));
    // This target is cloned directly and not through Build, so its pieces are cut here, before
    // Break needs them.
    ShatterTool* tool = t->GetInChildren<ShatterTool>();
    tool->Shatter(tool->transform().position());
    t->Get<BreakableItem>()->Break();
    w.rt.Step(kFrame);
    awake = engine::FindAll<engine::physics::RigidBody>().size();
  }
  // A scene of the wrong size marks the run as an error, so no time is reported for a lighter
  // frame than the one described.
  if (w.loadWave->scenelist.size() != 3) state.SkipWithError("not three segments");
  if (awake < 50) state.SkipWithError("fewer than 50 pieces awake");
  for (auto _ : state) w.rt.Step(kFrame);
  state.counters["bodies"] = static_cast<double>(awake);
}
// The count is fixed because the library would otherwise choose its own. 120 frames of 1/60 s take
// 2 s, and the setup loops step at most 6 + 20 frames, about 0.43 s, so even the first pieces
// broken stay inside the 3 s.
BENCHMARK(BM_NormalLevelFrame)
    ->Iterations(120)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
PERF_ROW(
    BM_NormalLevelFrame,
    "Headless frame of a normal level: three live segments, six targets and more broken, 50+ pieces awake (median)",
    "at most 1 ms", 1e-6, "ms", 1);

}  // namespace
