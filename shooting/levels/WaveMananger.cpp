/*
 * Keeps one Wave_Instance per line and passes each call on to it. AddWave creates a line on first
 * use, while the other operations look it up through Line, which never inserts. The calls for all
 * lines walk a copy of the line numbers and look each one up afresh, so a line that has gone
 * meanwhile is skipped.
 */
#include "shooting/levels/WaveMananger.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAsyncScene.h"
#include "shooting/levels/WaveDataAwared.h"

WaveMananger* WaveMananger::Get() {
  if (WaveMananger* kept = instance_.Get()) return kept;
  if (!engine::Runtime::Exists() || engine::Runtime::Get().quitting()) return nullptr;
  engine::Entity* holder = engine::Entity::Create("WaveMananger");
  WaveMananger* created = holder->Add<WaveMananger>();
  instance_ = created;
  return created;
}

// The hook captures nothing and reads instance_ when it runs, so it holds no pointer to a registry
// that may be destroyed by then.
void WaveMananger::OnCreate() {
  if (!instance_) instance_ = this;
  LoadAsyncScene::ClearWaveRegistry = [] {
    if (WaveMananger* registry = instance_.Get()) registry->Clear();
  };
}

void WaveMananger::OnFirstFrame() { engine::KeepAcrossScenes(&entity()); }

void WaveMananger::AddWave(int id, LevelBasic* wave) {
  if (!wave) return;
  // This test has to come before the insertion below, which makes the map non-empty. In an arena
  // start, lane 0's first wave resets the results and lane 1's does not.
  if (wave_Instances.empty())
    if (GameManager* manager = GameManager::instance.Get()) manager->M_WaveDataAwared().Reset();
  wave_Instances[wave->LineInArena].AddWave(id, wave);
}

void WaveMananger::OpenAllWave() {
  for (int line : Lines()) OpenWave(line);
}

void WaveMananger::OpenWave(int line) {
  if (Wave_Instance* l = Line(line)) l->OpenWave();
}

void WaveMananger::ActiveWave(int line) {
  if (Wave_Instance* l = Line(line)) l->ActiveWave();
}

void WaveMananger::ActiveAllWave() {
  for (int line : Lines()) ActiveWave(line);
}

void WaveMananger::StopAllWave() {
  for (int line : Lines()) OnStopMove(line);
}

void WaveMananger::OnStopMove(int line) {
  if (Wave_Instance* l = Line(line)) l->OnStopMove();
}

void WaveMananger::OnRecoverMoveAll() {
  for (int line : Lines()) OnRecoverMove(line);
}

void WaveMananger::OnRecoverMove(int line) {
  if (Wave_Instance* l = Line(line)) l->OnRecoverMove();
}

void WaveMananger::SetCurrentTarget(BossTarget* target, int line) {
  if (Wave_Instance* l = Line(line)) l->CurrentTarget = target;
}

BossTarget* WaveMananger::GetCurrentTarget(int line) const {
  const Wave_Instance* l = Line(line);
  return l ? l->CurrentTarget.Get() : nullptr;
}

LevelBasic* WaveMananger::GetCurentLevelBasic(int line) const {
  const Wave_Instance* l = Line(line);
  return l ? l->ThisLevelBasic.Get() : nullptr;
}

// Lines without a current wave are left out, so a position in the result is not a line number. The
// order is by rising line.
std::vector<LevelBasic*> WaveMananger::GetAllActiveLevelBasic() const {
  std::vector<LevelBasic*> out;
  for (const auto& [line, l] : wave_Instances)
    if (LevelBasic* wave = l.ThisLevelBasic.Get()) out.push_back(wave);
  return out;
}

// A 0 can also mean that the line does not exist.
int WaveMananger::GetCurrentIndex(int line) const {
  const Wave_Instance* l = Line(line);
  return l ? l->M_CurrentIndex : 0;
}

// An unknown line counts as not ended.
bool WaveMananger::IsEnd(int line) const {
  const Wave_Instance* l = Line(line);
  return l && l->IsEnd();
}

void WaveMananger::Clear() {
  for (auto& [line, l] : wave_Instances) l.Clear();
  wave_Instances.clear();
}

// The pointer survives the adding of other lines, since std::map does not move its elements, but
// not Clear.
Wave_Instance* WaveMananger::Line(int line) {
  auto found = wave_Instances.find(line);
  return found == wave_Instances.end() ? nullptr : &found->second;
}

const Wave_Instance* WaveMananger::Line(int line) const {
  auto found = wave_Instances.find(line);
  return found == wave_Instances.end() ? nullptr : &found->second;
}

std::vector<int> WaveMananger::Lines() const {
  std::vector<int> out;
  out.reserve(wave_Instances.size());
  for (const auto& [line, l] : wave_Instances) out.push_back(line);
  return out;
}
