/*
 * Keeps one line's waves keyed by id and steps through them. A wave is registered first, then
 * opened in id order, which exits the wave before it, and later made active, which asks on the
 * event bus for another one. Opening looks at the next id, while activating, stopping and
 * recovering act on the wave opened last.
 */
#include "shooting/levels/Wave_Instance.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/EventCenter.h"

void Wave_Instance::AddWave(int id, LevelBasic* wave) {
  if (!wave) return;
  // An entry whose wave object is gone counts as free.
  auto found = WaveObjDic.find(id);
  if (found == WaveObjDic.end())
    WaveObjDic.emplace(id, wave);
  else if (!found->second)
    found->second = wave;
  wave->InitTweenStateBasic();
}

void Wave_Instance::OpenWave() {
  auto next = WaveObjDic.find(M_CurrentIndex);
  if (next == WaveObjDic.end() || !next->second) {
    engine::Log::Error("WaveMananger: no wave " + std::to_string(M_CurrentIndex) + " to open");
    return;
  }
  if (LevelBasic* current = ThisLevelBasic.Get()) current->OnExit();
  ThisLevelBasic = next->second;
  LevelBasic* wave = ThisLevelBasic.Get();
  if (!wave) return;  // its exit step destroyed it
  wave->OnPrepare();
  // Calls OnActive directly instead of ActiveWave(), so opening wave 1 broadcasts no
  // GenerateNextTarget.
  if (M_CurrentIndex == 1) wave->OnActive();
  M_CurrentIndex += 1;
}

void Wave_Instance::ActiveWave() {
  LevelBasic* wave = ThisLevelBasic.Get();
  if (!wave) return;
  // Copied beforehand, so the broadcast does not read the wave object after OnActive has run.
  const int line = wave->LineInArena;
  wave->OnActive();
  EventCenter::Broadcast<int>(EventTypeEnum::GenerateNextTarget, line);
}

void Wave_Instance::OnStopMove() {
  if (LevelBasic* wave = ThisLevelBasic.Get()) wave->Stop();
}

void Wave_Instance::OnRecoverMove() {
  if (LevelBasic* wave = ThisLevelBasic.Get()) wave->OnPau();
}

bool Wave_Instance::IsEnd() const { return M_CurrentIndex == static_cast<int>(WaveObjDic.size()); }

void Wave_Instance::Clear() {
  WaveObjDic.clear();
  M_CurrentIndex = 1;
}
