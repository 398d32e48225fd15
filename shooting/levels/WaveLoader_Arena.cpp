/*
 * Builds the arena's waves lane by lane. A request for a lane draws which of its two points is the
 * start, takes a wave object and a bomb or normal target from the pool, links the two and
 * registers the wave under its lane. Both objects return to the pool once the lane holds too many
 * waves, so a build has to reset what the last use left on a copy. The records in
 * _DicLineWaveIndex hold each lane's running wave number and its waves, oldest first.
 */
#include "shooting/levels/WaveLoader_Arena.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveLoader_Rally.h"
#include "shooting/levels/WaveMananger.h"

namespace {
constexpr float kMoveSpeedPerLevel = 0.05f;

// Callers use the result without a null check, so a missing pool is created on the spot.
ObjectPool& Pool() {
  if (ObjectPool* pool = ObjectPool::Instance()) return *pool;
  return *engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
}
}  // namespace

WaveLoader_Arena::WaveLoader_Arena(LoadWave* lw) : WaveLoader(lw) {
  // A missing template is only logged: InstanceWave then turns each bomb draw into a normal
  // target.
  _target = engine::Templates::Get(kBombPath);
  if (!_target) engine::Log::Error("arena: no bomb template " + std::string(kBombPath));
  if (lw) _basciParents = lw->BornPos;
}

void WaveLoader_Arena::InfoLoadWave() {
  for (int n = 0; n < kFirstWavesPerLane; ++n)
    for (int line = 0; line < kLanes; ++line) InstanceWaveInLevel(line);
}

float WaveLoader_Arena::GetMoveSpeed() {
  return 1 + kMoveSpeedPerLevel * static_cast<float>(SaveDataCom::Instance().ArenaLevel);
}

engine::Routine WaveLoader_Arena::DelayInstanceWave(int line) {
  co_await engine::Wait::Seconds(kPopUpWait);
  InstanceWaveInLevel(line);
}

float WaveLoader_Arena::GetRallySpeed() { return WaveLoader_Rally::GetRallySpeed(); }

// Lane n uses BornPos[2n] and BornPos[2n + 1]. For lane 2, lineNum is 3, so first is 4 and second
// is 5; a draw of 1 gives born = 5 and move = 4. Adding the draw to one index and taking it from
// the other keeps the two points different for either draw.
bool WaveLoader_Arena::GetBasicPos(int lineNum, engine::Transform*& born, engine::Transform*& move) const {
  born = move = nullptr;
  const int a = engine::Random::Range(0, 2);
  const long first = 2L * lineNum - 2, second = first + 1;
  if (!LW || lineNum < 1 || second >= static_cast<long>(LW->BornPos.size())) return false;
  born = LW->BornPos[static_cast<size_t>(first + a)].Get();
  move = LW->BornPos[static_cast<size_t>(second - a)].Get();
  return born && move;
}

void WaveLoader_Arena::InstanceWaveInLevel(int line) {
  if (!LW || !LW->TargetPrefab) return;
  engine::Transform* born = nullptr;
  engine::Transform* move = nullptr;
  // Six lane points make three lanes; a lane without its points gets no waves (and no count).
  if (!GetBasicPos(line + 1, born, move)) {
    engine::Log::Error("arena: no lane points for lane " + std::to_string(line));
    return;
  }
  // Lanes number their waves independently: a new record keeps its starting number, later calls
  // add one.
  auto [it, isNewLane] = _DicLineWaveIndex.try_emplace(line);
  Wave_LevelBasicInfo& lane = it->second;
  if (!isNewLane) lane.wave += 1;
  LevelBasic* wave = InstanceWave(line, lane.wave, born, move);
  if (!wave) return;
  lane.levelBasics.emplace_back(wave);
  // A fourth wave pushes out the front one. Its target came from the pool under its own key, so it
  // is returned by itself, before the wave it hangs on.
  if (lane.levelBasics.size() <= kMaxLaneWaves) return;
  LevelBasic* oldest = lane.levelBasics.front().Get();
  lane.levelBasics.erase(lane.levelBasics.begin());
  if (!oldest) return;
  if (BossTarget* target = oldest->ShootTarget.Get()) Pool().CollectObject(&target->entity());
  Pool().CollectObject(&oldest->entity());
}

LevelBasic* WaveLoader_Arena::InstanceWave(int line, int i, engine::Transform* levelBasicParent,
                                           engine::Transform* moveTarget) {
  if (!LW || !LW->PrepabWave || !levelBasicParent) return nullptr;
  bool isnew = false;
  engine::Entity* waveObj = Pool().CreateObject(LoadWave::kWavePoolKey, LW->PrepabWave.Get(),
                                                levelBasicParent->position(), engine::math::Identity(), isnew);
  LevelBasic* wave = waveObj ? waveObj->Get<LevelBasic>() : nullptr;
  if (!wave) {
    engine::Log::Error("arena: the wave template has no wave object");
    if (waveObj) Pool().CollectObject(waveObj);
    return nullptr;
  }
  // A reused wave object may still point at its last target and barrier. The lane has to be set
  // before AddWave, which files the wave by LineInArena.
  wave->ShootTarget = nullptr;
  wave->BarrierObj = nullptr;
  wave->LineInArena = line;

  const int r = engine::Random::Range(0, 10);
  engine::Log::Info("arena: lane " + std::to_string(line) + " wave " + std::to_string(i) + " draw " +
                    std::to_string(r));
  bool bomb = r <= kBombDrawMax;
  engine::Entity* prefab = bomb ? _target.Get() : LW->TargetPrefab.Get();
  // Without a bomb template the lane gets a target instead: a bomb that cannot be built would
  // leave the lane with nothing to open.
  if (!prefab) {
    prefab = LW->TargetPrefab.Get();
    bomb = false;
  }
  // Separate keys keep bomb and normal copies apart, so a reused copy matches the drawn kind. From
  // here on isnew speaks of the target, no longer of the wave object.
  const std::string key = bomb ? std::string(kBombKey) : prefab->name();
  engine::Entity* target = Pool().CreateObject(key, prefab, engine::Vector3(0, 0, 0), engine::math::Identity(), isnew);
  if (target) {
    auto* renderer = target->GetInChildren<engine::MeshRenderer>(true);
    if (isnew) {
      if (ShatterTool* tool = target->GetInChildren<ShatterTool>(true))
        LW->PreCutLater(*tool, renderer ? renderer->bounds().center : tool->transform().position());
    } else {
      // A copy back from the pool before its pieces were made gets them now, never a new cut.
      if (ShatterTool* tool = target->GetInChildren<ShatterTool>(true)) tool->FinishCut();
      // The last use may have left the copy hidden, without collision or already broken, so all
      // three are restored.
      if (renderer) renderer->SetEnabled(true);
      for (auto* collider : target->GetAllInChildren<engine::physics::Collider>(true)) collider->SetEnabled(true);
      if (auto* item = target->GetInChildren<BreakableItem>(true)) item->ResetToCanBreak();
    }
    if (engine::Transform* holder = wave->Target.Get()) {
      target->transform().SetParent(holder);
      target->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    BossTarget* shootTarget = target->Get<BossTarget>();
    if (!shootTarget) shootTarget = target->Add<BossTarget>();
    shootTarget->isBomb = bomb;
    shootTarget->SetRenderObj(renderer);
    wave->ShootTarget = shootTarget;
    shootTarget->ParentLevelBasic = wave;
    if (auto* popUp = target->GetInChildren<RotateAangle>(true)) {
      popUp->waitTime = kPopUpWait;
      popUp->isTargetMove = true;
      popUp->TargetMoveTo = moveTarget;
      // At saved level 10 the divisor is 1.5, so the slide takes about 1.27 to 2 s; a 2 s slide
      // gives a bomb a DestroyTime of 2.6 s.
      popUp->MoveTime = engine::Random::Range(kMinMoveTime, kMaxMoveTime) / GetMoveSpeed();
      if (bomb) shootTarget->DestroyTime = popUp->MoveTime + kBombGrace;
    }
    shootTarget->Init(false, 1);
  }
  if (engine::Transform* holder = wave->Target.Get()) {
    RemoveCommput(&holder->entity());
    holder->entity().SetActive(false);
  }
  waveObj->transform().SetParent(levelBasicParent);
  waveObj->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  waveObj->transform().SetLocalRotation(engine::math::Identity());
  // Registered last, so the registry receives a wave whose target, lane and position are already
  // set.
  if (WaveMananger* registry = WaveMananger::Get()) registry->AddWave(i, wave);
  return wave;
}
