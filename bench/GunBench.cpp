// A tap's full shot on the first shooting scene: the ray-all query through three live track
// segments of waves, the hits filed by tag, the damage sent, the score added, and the shot's
// sound, animation, muzzle flash and bullet.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameSetup.h"
#include "bench/PerfTable.h"
#include "bench/TempFolder.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderBox.h"
#include "foundation/GameManager.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

namespace {

constexpr float kFrame = 1.0f / 60;

engine::Entity* Box(const char* tag, const engine::Vector3& at, engine::Entity* parent, bool trigger = false) {
  engine::Entity* e = engine::Entity::Create(tag, parent ? &parent->transform() : nullptr);
  e->SetTag(tag);
  e->transform().SetPosition(at);
  auto* box = e->Add<engine::physics::ColliderBox>();
  box->SetSize(engine::Vector3(1, 1, 0.2f));
  box->SetTrigger(trigger);
  return e;
}

// A 20 m segment: a wave whose target stands in the line of fire behind a double zone, its
// barrier, a diamond and track props off the line.
void Segment(int index) {
  const float z0 = 12.0f + 20.0f * static_cast<float>(index);
  engine::Entity* root = engine::Entity::Create("Wave" + std::to_string(index + 1));
  auto* wave = root->Add<Level>();
  engine::Entity* holder = engine::Entity::Create("Target", &root->transform());
  wave->Target = &holder->transform();
  engine::Entity* target = Box("Target", engine::Vector3(0, 1.5f, z0), holder);
  wave->ShootTarget = target->Add<BossTarget>();
  Box("Double", engine::Vector3(0, 1.5f, z0 - 4), root, true);
  Box("Barrier", engine::Vector3(2.5f, 1.5f, z0 - 2), root);
  Box("Diamond", engine::Vector3(-2.5f, 1.5f, z0 - 6), root, true);
  for (int prop = 0; prop < 6; ++prop)
    Box("Untagged", engine::Vector3(prop % 2 ? 6.0f : -6.0f, 1.0f, z0 - 10 + 3.0f * static_cast<float>(prop)), root);
  WaveMananger::Get()->AddWave(index + 1, wave);
}

void BM_TapFullShot(benchmark::State& state) {
  const bench::TempFolder folder("zarnok-gunbench");
  {
    engine::Runtime rt;
    bench::StartGame(rt, folder.path());
    engine::Scenes::Load("SimpleMain1");
    rt.Step(kFrame);
    GameManager::Instance()->GetlistLevelData(3);
    for (int i = 0; i < 3; ++i) Segment(i);
    rt.StepFrames(40, kFrame);
    Player* player = Player::_instance.Get();
    BossTarget* target = WaveMananger::Get()->GetCurrentTarget(0);
    if (!player || !player->GunUsing || !target) {
      state.SkipWithError("no player, gun or target");
    } else {
      GunsBasic& gun = *player->GunUsing;
      int shots = 0;
      for (auto _ : state) {
        target->maxBlood = target->Blood = 1e9f;
        gun.Shoot();
        if (++shots % 64 == 0) {
          // Bullets finish their flight and effects go back to the pool between bursts.
          state.PauseTiming();
          rt.StepFrames(30, kFrame);
          state.ResumeTiming();
        }
      }
      state.counters["hits"] = static_cast<double>(gun.hits.size());
    }
    bench::StopGame(rt);
  }
}
BENCHMARK(BM_TapFullShot)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_TapFullShot,
         "A tap's full shot: ray-all through three live segments, hits by tag, damage, score, sound, flash and bullet",
         "at most 50 us", 1e-3, "us", 50);

}  // namespace
