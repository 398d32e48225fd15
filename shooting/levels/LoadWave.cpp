/*
 * Builds the scene's waves through a loader chosen once by level type, and spreads the cutting of
 * new targets over frames. OnCreate lets the loader build the first waves, then registers
 * GenerateNext, which asks the same loader for another wave on each event. PreCutLater fills a
 * queue of unfinished cuts that Update works off.
 */
#include "shooting/levels/LoadWave.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "shooting/levels/WaveLoader.h"
#include "shooting/levels/WaveLoader_Arena.h"
#include "shooting/levels/WaveLoader_Normal.h"
#include "shooting/levels/WaveLoader_Rally.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

// Defined here because the header only forward-declares WaveLoader, and destroying the unique_ptr
// needs the complete type.
LoadWave::LoadWave() = default;
LoadWave::~LoadWave() = default;

void LoadWave::OnCreate() {
  scenelist.clear();
  const GameManager* gm = GameManager::Instance();
  const GamEnum::eLevelType type = gm ? gm->LevelType : GamEnum::eLevelType::Normal;
  switch (type) {
    case GamEnum::eLevelType::Normal:
      _waveLoader = std::make_unique<WaveLoader_Normal>(this);
      break;
    case GamEnum::eLevelType::Rally:
      _waveLoader = std::make_unique<WaveLoader_Rally>(this);
      break;
    case GamEnum::eLevelType::Arena:
      _waveLoader = std::make_unique<WaveLoader_Arena>(this);
      break;
    case GamEnum::eLevelType::FreeMove:
      break;
  }
  if (_waveLoader) _waveLoader->InfoLoadWave();
  EventCenter::AddListener(EventTypeEnum::GenerateNextTarget, CallBack<int>(this, &LoadWave::GenerateNext));
  listening_ = true;
  indexCount += 1;
  if (barrierMaterial) StartRoutine(TintShootingScreen(barrierMaterial->color()));
}

void LoadWave::OnDestroyed() {
  // The flag limits the removal to a listener that OnCreate really added.
  if (listening_)
    EventCenter::RemoveListener(EventTypeEnum::GenerateNextTarget, CallBack<int>(this, &LoadWave::GenerateNext));
  listening_ = false;
}

void LoadWave::Update() {
  // One part of a cut a frame: a part made earlier in this frame (a target shown, or broken)
  // counts. Cuts already finished by a break, a showing or a reuse take no turn.
  const uint64_t frame = engine::Time::frameCount();
  for (const auto& ref : pendingCuts)
    if (const ShatterTool* tool = ref.Get(); tool && tool->CutFrame() == frame) return;
  // Trims only the front; finished or dead entries further back stay until they reach it, and the
  // search below passes over them.
  while (!pendingCuts.empty() && !(pendingCuts.front() && pendingCuts.front()->HasPendingCut()))
    pendingCuts.pop_front();
  if (pendingCuts.empty()) return;
  // A shown target's shards go first: it can be hit, and its break would make the rest at once.
  auto next = std::find_if(pendingCuts.begin(), pendingCuts.end(), [](const engine::Ref<ShatterTool>& ref) {
    const ShatterTool* tool = ref.Get();
    return tool && tool->HasPendingCut() && tool->entity().activeInHierarchy();
  });
  if (next == pendingCuts.end()) next = pendingCuts.begin();
  // Never null: the trimming left a live, unfinished cut at the front, and the search accepts only
  // live ones.
  ShatterTool* tool = next->Get();
  tool->ContinueCut();
  if (!tool->HasPendingCut()) pendingCuts.erase(next);
}

void LoadWave::PreCutLater(ShatterTool& tool, const engine::Vector3& point) {
  tool.ShatterLater(point);
  // A tool with nothing left to cut after ShatterLater takes no place in the queue.
  if (tool.HasPendingCut()) pendingCuts.emplace_back(&tool);
}

void LoadWave::GenerateNext(int line) {
  if (_waveLoader) _waveLoader->InstanceWaveInLevel(line);
}

// The colour is taken by value because the routine outlives the call that starts it.
engine::Routine LoadWave::TintShootingScreen(engine::Color colour) {
  while (!Player::_instance || !Player::_instance->ShootUI) co_await engine::Wait::NextFrame{};
  Player::_instance->ShootUI->SetLevelBg_Color(colour);
}

void LoadWave::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("PrepabWave", PrepabWave);
  wiring.Need("ScenePrefab", ScenePrefab);
}
