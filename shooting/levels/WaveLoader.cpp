/*
 * Builds the waves of an endless track from pooled parts and gives old track back to the pool.
 * InstanceWave opens a segment for every second wave, takes a wave object, has PlaceTarget and
 * PlaceBarrier fill it, then sets it in its slot and registers it. A part may be new or used
 * before, so the placing methods branch on `isnew`: new copies get their look and planned cuts,
 * used ones are made whole and set moving again. RetireOldestSegment is the other end of the cycle
 * and feeds the pool these methods draw from.
 */
#include "shooting/levels/WaveLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResourceMananger.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/LevelBarrierRenderCollection.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/levels/WaveMoveScript.h"

namespace {
using engine::Quaternion;
using engine::Vector3;

// Makes a pool on an object of its own when there is none, so callers can use the reference
// without a test.
ObjectPool& Pool() {
  if (ObjectPool* pool = ObjectPool::Instance()) return *pool;
  return *engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
}

// `isnew` comes back true only when the pool had to make the copy. It is false for a missing
// prefab, so callers test the result before they branch on it.
engine::Entity* Take(const std::string& key, engine::Entity* prefab, const Vector3& at, bool& isnew) {
  isnew = false;
  if (!prefab) return nullptr;
  return Pool().CreateObject(key, prefab, at, engine::math::Identity(), isnew);
}

// The middle of the drawn bounds, since a mesh may sit away from its pivot; without a renderer the
// pivot has to do.
engine::Vector3 CutPoint(const ShatterTool& tool) {
  const engine::MeshRenderer* r = tool.entity().Get<engine::MeshRenderer>();
  return r ? r->bounds().center : tool.transform().position();
}

void PreCut(ShatterTool* tool) {
  if (tool) tool->Shatter(CutPoint(*tool));
}

// A copy back from the pool plays its motions again: the wave it stood in paused them when it
// was passed, and only the barrier rotators and waypoint movers start over by themselves.
void PlayMotions(engine::Entity& copy) {
  for (TweenStateBasic* motion : copy.GetAllInChildren<TweenStateBasic>(true)) motion->TweenPaly();
}

// A piece breakable again, its own collider and renderer on.
void Restore(ShatterTool* tool) {
  // Null is accepted, so callers can pass a reference's target without checking it.
  if (!tool) return;
  engine::Entity& e = tool->entity();
  if (auto* item = e.GetInParents<BreakableItem>()) item->ResetToCanBreak();
  if (auto* c = e.Get<engine::physics::Collider>()) c->SetEnabled(true);
  if (auto* r = e.Get<engine::MeshRenderer>()) r->SetEnabled(true);
}
}  // namespace

WaveLoader::WaveLoader(LoadWave* lw) : LW(lw) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Config) {
    engine::Log::Error("WaveLoader: no configuration, normal targets have no name");
    return;
  }
  // The upper bound is excluded and 0 adds no suffix: a count of 3 gives the plain name, the name
  // with 1, or the name with 2.
  const int n = engine::Random::Range(0, gm->Config->DeafultTargetCount);
  _TargetName = gm->Config->DefaultTargetName + (n == 0 ? std::string() : std::to_string(n));
}

// Removes the Level components from the object and leaves the object itself.
void WaveLoader::RemoveCommput(engine::Entity* o) {
  if (!o) return;
  std::vector<Level*> levels = o->GetAll<Level>();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) engine::Destroy(*it);
}

engine::Entity* WaveLoader::NewSegment(const std::string& enviName) {
  Vector3 at(0, 0, 0);
  // Looks from the newest back to the first one still alive, since a segment may have been
  // destroyed with its scene. The new one goes one segment length beyond it, or at the origin when
  // none is left.
  for (auto it = LW->scenelist.rbegin(); it != LW->scenelist.rend(); ++it)
    if (engine::Entity* newest = it->Get()) {
      at = newest->transform().position() + Vector3(0, 0, LoadWave::kSegmentLength);
      break;
    }
  engine::Entity* prefab = nullptr;
  std::string key;
  if (enviName.empty()) {
    prefab = LW->ScenePrefab.Get();
    key = prefab ? prefab->name() : std::string();
  } else {
    ResourceMananger* resources = ResourceMananger::Instance();
    prefab = resources ? resources->GetEnvironmentPrefab(enviName) : nullptr;
    // Pooled under the environment's name, so segments of different environments are not mixed up.
    key = enviName;
  }
  if (!prefab) {
    engine::Log::Error("WaveLoader: no track segment template" + (enviName.empty() ? "" : " " + enviName));
    return nullptr;
  }
  bool isnew = false;
  engine::Entity* segment = Take(key, prefab, at, isnew);
  if (segment) LW->scenelist.emplace_back(segment);
  return segment;
}

// Returns null when the wave can't be built; in that case nothing is registered and waveindex
// keeps its value. A target or barrier without a prefab does not count as a failure, and the wave
// is then built without it.
LevelBasic* WaveLoader::InstanceWave(int i, GamEnum::WaveType, const std::string& TargteName,
                                     const std::string& BarrierName, const std::string& TargetBossName,
                                     engine::Entity* normalTarget, bool isBoss, int maxHp, float speed,
                                     const std::string& enviName) {
  if (!LW) return nullptr;
  if (!LW->PrepabWave) {
    engine::Log::Error("WaveLoader: no wave template, wave " + std::to_string(i) + " not built");
    return nullptr;
  }
  // 1. Every second wave opens a segment.
  if (LW->waveindex == 0 && !NewSegment(enviName)) return nullptr;
  engine::Entity* segment = nullptr;
  // The second wave of a pair opens no segment and finds the one its partner opened.
  for (auto it = LW->scenelist.rbegin(); it != LW->scenelist.rend() && !segment; ++it) segment = it->Get();
  if (!segment) {
    engine::Log::Error("WaveLoader: no live segment for wave " + std::to_string(i));
    return nullptr;
  }

  // 2. The wave object.
  bool isnew = false;
  engine::Entity* waveObj = Take(LoadWave::kWavePoolKey, LW->PrepabWave.Get(), Vector3(0, 0, 0), isnew);
  LevelBasic* wave = waveObj ? waveObj->Get<LevelBasic>() : nullptr;
  if (!wave) {
    engine::Log::Error("WaveLoader: the wave template has no wave object");
    // Already taken from the pool, so it goes back before giving up.
    if (waveObj) Pool().CollectObject(waveObj);
    return nullptr;
  }
  // A reused wave still refers to the parts of its last use. Both are cleared because the placing
  // methods may be skipped or may return early.
  wave->ShootTarget = nullptr;
  wave->BarrierObj = nullptr;

  // 3. and 4. Target and barrier.
  const std::string& targetName = isBoss ? TargetBossName : TargteName;
  if (!targetName.empty()) PlaceTarget(*wave, targetName, normalTarget, isBoss, maxHp);
  if (!BarrierName.empty()) PlaceBarrier(*wave, BarrierName, isBoss, speed);

  // 5. Into its slot of the newest segment.
  waveObj->transform().SetParent(&segment->transform());
  // Set after parenting, because the slot is measured from the segment: waveindex 0 takes the
  // first place and 1 the second.
  waveObj->transform().SetLocalPosition(
      Vector3(0, 0, LW->waveindex == 1 ? LoadWave::kSecondSlotZ : LoadWave::kFirstSlotZ));
  waveObj->transform().SetLocalRotation(engine::math::Identity());

  // 6. The two slots alternate.
  LW->waveindex = LW->waveindex + 1 > 1 ? 0 : LW->waveindex + 1;

  // 7.
  if (WaveMananger* registry = WaveMananger::Get()) registry->AddWave(i, wave);
  return wave;
}

// Fills wave.ShootTarget, or leaves it null when no prefab or copy is found. A normal target given
// by the caller comes before a lookup by name; a boss is looked up by name.
void WaveLoader::PlaceTarget(LevelBasic& wave, const std::string& name, engine::Entity* normalTarget, bool isBoss,
                             int maxHp) {
  engine::Entity* prefab = nullptr;
  if (!isBoss && normalTarget)
    prefab = normalTarget;
  else if (ResourceMananger* resources = ResourceMananger::Instance())
    prefab = resources->GetTargetPrefab(name);
  if (!prefab) return;
  bool isnew = false;
  engine::Entity* target = Take(name, prefab, Vector3(0, 0, 0), isnew);
  if (!target) return;
  auto* renderer = target->GetInChildren<engine::MeshRenderer>(true);
  if (isnew) {
    // Only a normal target looked up by name gets the default texture; a boss or a prefab handed
    // in by the caller keeps its own look.
    if (!isBoss && !normalTarget && renderer && LW->defaultTargetTexture)
      renderer->material()->SetTexture("_MainTex", LW->defaultTargetTexture);
    if (ShatterTool* tool = target->GetInChildren<ShatterTool>(true)) LW->PreCutLater(*tool, CutPoint(*tool));
  } else {
    // A copy back from the pool before its pieces were made gets them now, never a new cut.
    if (ShatterTool* tool = target->GetInChildren<ShatterTool>(true)) tool->FinishCut();
    // Undoes what a hit may have left switched off, before the target is shown again.
    if (renderer) renderer->SetEnabled(true);
    for (auto* collider : target->GetAllInChildren<engine::physics::Collider>(true)) collider->SetEnabled(true);
    if (auto* item = target->GetInChildren<BreakableItem>(true)) item->ResetToCanBreak();
    PlayMotions(*target);
  }
  BossTarget* shootTarget = target->Get<BossTarget>();
  // A copy that already has the component keeps it, so reuse does not stack a second one.
  if (!shootTarget) shootTarget = target->Add<BossTarget>();
  shootTarget->SetRenderObj(renderer);
  shootTarget->ParentLevelBasic = &wave;
  wave.ShootTarget = shootTarget;
  shootTarget->Init(isBoss, maxHp);

  if (engine::Transform* holder = wave.Target.Get()) {
    target->transform().SetParent(holder);
    Vector3 local = target->transform().localPosition();
    // Only the depth is reset to the holder's; x and y stay as parenting left them.
    local.z = 0;
    target->transform().SetLocalPosition(local);
    RemoveCommput(&holder->entity());
    // The target now hangs under the holder and stays hidden with it until the holder is switched
    // on.
    holder->entity().SetActive(false);
  }
}

// Works in a fixed order: parent, speed, then new or reused set-up, and last the restoring of
// pieces. The boss pre-cut must come before the restoring, which turns the collider and renderer
// of each whole piece back on.
void WaveLoader::PlaceBarrier(LevelBasic& wave, const std::string& name, bool isBoss, float speed) {
  ResourceMananger* resources = ResourceMananger::Instance();
  engine::Entity* prefab = resources ? resources->GetBarrierPrefab(name) : nullptr;
  if (!prefab) return;
  bool isnew = false;
  engine::Entity* barrier = Take(name, prefab, Vector3(0, 0, 0), isnew);
  if (!barrier) return;
  engine::Transform* holder = wave.Barrier.Get();
  if (holder) barrier->transform().SetParent(holder);
  wave.BarrierObj = barrier;

  // Barriers are drawn without the collection; the first placement gives them one.
  auto* parts = barrier->GetInChildren<LevelBarrierRenderCollection>(true);
  if (!parts) parts = barrier->Add<LevelBarrierRenderCollection>();
  // Runs before the reused movers and rotators are started below, so they start with this wave's
  // speed already applied.
  parts->ApplySpeed(speed);

  if (isnew) {
    if (LW->barrierMaterial)
      for (const auto& piece : parts->barrierShatter)
        if (ShatterTool* tool = piece.Get())
          if (auto* r = tool->entity().Get<engine::MeshRenderer>())
            r->material()->SetColor("_MainColor", LW->barrierMaterial->color());
    // Planned now, as drawn, and made in a later frame or when shown.
    for (const auto& piece : parts->diamondShatter)
      if (ShatterTool* tool = piece.Get()) LW->PreCutLater(*tool, CutPoint(*tool));
  } else {
    PlayMotions(*barrier);
    // PlayMotions only resumes what was paused; these two kinds are started over explicitly.
    for (const auto& rotator : parts->rotates)
      if (ObjectRotate* r = rotator.Get()) r->Start();
    for (const auto& mover : parts->moves)
      if (WaveMoveScript* m = mover.Get()) m->OnFirstFrame();
  }
  // The fever breaks a boss's barrier at once.
  if (isBoss)
    for (const auto& piece : parts->barrierShatter) PreCut(piece.Get());

  const bool rally = GameManager::Instance() && GameManager::Instance()->LevelType == GamEnum::eLevelType::Rally;
  for (size_t d = 0; d < parts->diamondShatter.size(); ++d) {
    ShatterTool* tool = parts->diamondShatter[d].Get();
    if (!tool) continue;
    // Restored even if it is about to be hidden, so no diamond carries a broken state into a later
    // use.
    Restore(tool);
    // In a rally only two later diamonds in nine show; one hidden has its pieces made first,
    // from the diamond as it stood.
    const bool shown = d == 0 || !rally || engine::Random::Range(1, 10) > 7;
    if (!shown) tool->FinishCut();
    tool->entity().SetActive(shown);
  }
  for (const auto& piece : parts->barrierShatter) Restore(piece.Get());
  // Bullet pick-ups are in neither list; cut and restored like diamonds, they break into pieces
  // and come back whole on a reused barrier.
  for (const auto& piece : parts->allBroken)
    if (ShatterTool* tool = piece.Get(); tool && tool->entity().CompareTag("Bullet")) {
      if (isnew) LW->PreCutLater(*tool, CutPoint(*tool));
      Restore(tool);
    }

  if (holder) {
    holder->entity().SetActive(false);
    RemoveCommput(&holder->entity());
  }
}

// Gives back at most one segment per call, the oldest, with its waves and their parts. It does
// nothing while no more than kMaxSegments are alive.
void WaveLoader::RetireOldestSegment() {
  if (!LW) return;
  // Segments destroyed with their scene are dropped from the list.
  std::erase_if(LW->scenelist, [](const engine::Ref<engine::Entity>& s) { return !s.Get(); });
  if (LW->scenelist.size() <= kMaxSegments) return;
  // Sure to be alive, as the dead entries were dropped just above and the list is longer than the
  // limit.
  engine::Entity* oldest = LW->scenelist.front().Get();
  LW->scenelist.erase(LW->scenelist.begin());
  ObjectPool& pool = Pool();
  // Inactive waves are included, so hidden ones go back as well.
  std::vector<LevelBasic*> waves = oldest->GetAllInChildren<LevelBasic>(true);
  for (auto it = waves.rbegin(); it != waves.rend(); ++it) {
    LevelBasic* wave = *it;
    engine::Entity* barrier = wave->BarrierObj.Get();
    BossTarget* target = wave->ShootTarget.Get();
    // Barrier and target go back before the wave they hang under, each as an object of its own, so
    // that the pool can hand them out separately to another wave.
    if (barrier) pool.CollectObject(barrier);
    if (target) pool.CollectObject(&target->entity());
    pool.CollectObject(&wave->entity());
  }
  // Last, once its waves have been handed back one by one.
  pool.CollectObject(oldest);
}
