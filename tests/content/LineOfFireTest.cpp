// Every barrier the levels can place leaves the line of fire open for part of its motion: a shot
// goes through the screen centre, so a barrier that always covers that line in front of its
// target (or grazes it at the eye's height) makes the level impossible to win by aiming. Each is
// built on the track the way the loader builds a wave, with its target behind it, and watched
// from where the player stands before that wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/Resource.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/WaveLoader.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

using engine::Entity;

constexpr float kStep = 1.0f / 30.0f;
// Longer than every barrier's cycle: the slowest slides rest and return within 6 s.
constexpr float kWatchSeconds = 9.0f;
// A gap a tap can be timed into. Harder levels' barriers open for little more than this.
constexpr float kShortestWindow = 0.2f;

bool Inside(const Entity* e, const Entity& root) {
  for (const engine::Transform* t = e ? &e->transform() : nullptr; t; t = t->parent())
    if (&t->entity() == &root) return true;
  return false;
}

struct Watched {
  std::string name;
  LevelBasic* wave = nullptr;
  float z = 0;  // how far along the track the wave stands from the first one
  float run = 0, longest = 0;
};

TEST(LineOfFire, EveryBarrierLeavesTheShotAtItsTargetOpenForAWhile) {
  shooting_test::World w;
  SaveDataCom::Instance().shootingLevel = 1;
  Player* player = w.Load();
  ASSERT_NE(player, nullptr);
  WaveMananger* registry = WaveMananger::Get();
  LevelBasic* first = registry->GetCurentLevelBasic(0);
  LoadWave* loadWave = engine::FindFirst<LoadWave>();
  ASSERT_TRUE(first && loadWave && loadWave->Loader());
  WaveLoader& loader = *loadWave->Loader();

  // Every barrier a loader can place, before a normal target or the boss it guards, with the
  // speed the level table gives it first.
  std::map<std::pair<std::string, std::string>, float> barriers;
  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  for (const auto& level : table->listLevelDatas)
    for (const auto& wave : level.waveDatas)
      if (!wave.BarrierName.empty())
        barriers.emplace(std::pair(wave.BarrierName, wave.isBoss ? wave.BossTargetName : std::string()), wave.speed);
  const Resource* lists = engine::FindFirst<Resource>();
  ASSERT_NE(lists, nullptr);
  for (const auto* list : {&lists->EasyBarrierNames, &lists->RallyBarrierNames})
    if (list->has_value())
      for (const std::string& name : **list) barriers.emplace(std::pair(name, std::string()), 1.0f);
  ASSERT_GT(barriers.size(), 40u);

  // Each on a wave of its own further along the track, opened as the registry opens a wave.
  std::vector<Watched> watched;
  int id = 1000;
  for (const auto& [names, speed] : barriers) {
    const auto& [name, boss] = names;
    LevelBasic* wave = loader.InstanceWave(id++, GamEnum::WaveType{}, loader._TargetName, name, boss,
                                           loadWave->NormalTarget.Get(), !boss.empty(), 2, speed, std::string());
    ASSERT_NE(wave, nullptr) << name;
    ASSERT_NE(wave->BarrierObj.Get(), nullptr) << name;
    wave->OnPrepare();
    wave->OnActive();
    watched.push_back({boss.empty() ? name : name + " before " + boss, wave,
                       wave->transform().position().z - first->transform().position().z});
  }
  ASSERT_NE(engine::Camera::main(), nullptr);

  for (int frame = 0; frame * kStep < kWatchSeconds; ++frame) {
    w.rt.Step(kStep);
    // The shot's ray as the gun casts it, from where the player stands before each wave.
    const engine::Ray centre = engine::Camera::main()->ScreenPointToRay(engine::Vector2(
        static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2)));
    for (Watched& b : watched) {
      const engine::Ray ray(centre.origin + engine::Vector3(0, 0, b.z), centre.direction);
      bool barrier = false, target = false;
      for (const auto& hit : engine::physics::Physics::RayAll(ray, 50)) {
        if (!Inside(hit.entity, b.wave->entity())) continue;  // another wave's, hidden in a level
        barrier = barrier || hit.tag == "Barrier";
        target = target || hit.tag == "Target" || hit.tag == "Boss";
      }
      b.run = !barrier && target ? b.run + kStep : 0;
      b.longest = std::max(b.longest, b.run);
    }
  }
  for (const Watched& b : watched)
    EXPECT_GE(b.longest, kShortestWindow)
        << b.name << ": the shot at the target is open for at most " << b.longest << " s at a time";
}

}  // namespace
