#pragma once

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/OutlineHighlighter.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/Level.h"

namespace wave_test {

// Calls on wave objects in the order they happen ("prepare 2", "active 2", "exit 1").
struct Journal {
  std::vector<std::string> calls;
};

// A wave object that writes its steps to a journal before doing them.
class JournalWave : public Level {
 public:
  Journal* journal = nullptr;
  int id = 0;
  void OnPrepare() override {
    Note("prepare");
    Level::OnPrepare();
  }
  void OnActive() override {
    Note("active");
    Level::OnActive();
  }
  void OnExit() override {
    Note("exit");
    Level::OnExit();
  }

 private:
  void Note(const char* step) {
    if (journal) journal->calls.push_back(std::string(step) + " " + std::to_string(id));
  }
};

// A wave object built as the loader leaves it: both holders hidden, a target with an outline
// under the target holder (unless barrier-only) and a barrier with an outline under the other.
template <class T = Level>
T* MakeWave(const std::string& name, int line = 0, bool withTarget = true) {
  engine::Entity* root = engine::Entity::Create(name);
  T* wave = root->Add<T>();
  wave->LineInArena = line;
  engine::Entity* barrierHolder = engine::Entity::Create("Barrier", &root->transform());
  engine::Entity* targetHolder = engine::Entity::Create("Target", &root->transform());
  wave->Barrier = &barrierHolder->transform();
  wave->Target = &targetHolder->transform();
  engine::Entity* barrier = engine::Entity::Create("Barrier_Cube_01", &barrierHolder->transform());
  barrier->Add<engine::OutlineHighlighter>();
  wave->BarrierObj = barrier;
  if (withTarget) {
    engine::Entity* target = engine::Entity::Create("Target", &targetHolder->transform());
    target->Add<engine::OutlineHighlighter>();
    wave->ShootTarget = target->Add<BossTarget>();
  }
  barrierHolder->SetActive(false);
  targetHolder->SetActive(false);
  return wave;
}

inline bool Shown(const engine::Ref<engine::Transform>& holder) { return holder && holder->entity().activeSelf(); }

}  // namespace wave_test
