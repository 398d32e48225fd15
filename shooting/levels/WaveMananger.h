#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/Wave_Instance.h"

// The registry of a shooting level's waves by line (line 0 outside arena levels, lanes 0-2 in
// them): the one place that knows which wave of a line is current. Kept across scenes and
// emptied on every way out of a shooting scene (it sets the scene loaders' clearing hook).
//
// A line that has no waves makes every per-line operation do nothing; queries give none or 0.
class WaveMananger : public engine::Component {
 public:
  std::map<int, Wave_Instance> wave_Instances;

  WaveMananger() = default;
  // One registry for the run: never cloned.
  WaveMananger(const WaveMananger&) = delete;
  WaveMananger& operator=(const WaveMananger&) = delete;

  // The registry, made on an object "WaveMananger" when there is none (none while tearing down).
  static WaveMananger* Get();

  void OnCreate() override;
  void OnFirstFrame() override;

  // Registers a wave under its line (LineInArena). The first wave of a level (into an empty
  // registry) also clears the game manager's running results: nothing of a level left without
  // settlement reaches this one.
  void AddWave(int id, LevelBasic* wave);
  void OpenAllWave();
  void OpenWave(int line);
  void ActiveWave(int line);
  void ActiveAllWave();
  void StopAllWave();
  void OnStopMove(int line);
  void OnRecoverMoveAll();
  void OnRecoverMove(int line);
  void SetCurrentTarget(BossTarget* target, int line);
  BossTarget* GetCurrentTarget(int line) const;
  LevelBasic* GetCurentLevelBasic(int line) const;
  std::vector<LevelBasic*> GetAllActiveLevelBasic() const;
  int GetCurrentIndex(int line) const;
  bool IsEnd(int line) const;
  void Clear();

 private:
  static inline engine::Ref<WaveMananger> instance_;
  Wave_Instance* Line(int line);
  const Wave_Instance* Line(int line) const;
  // The line numbers as they are now: a step may add lines (a wave built on a new lane).
  std::vector<int> Lines() const;
};
