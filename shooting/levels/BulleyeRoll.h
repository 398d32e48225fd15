#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "shooting/levels/TweenStateBasic.h"

namespace GamEnum {
// RandomOne: one copy of one template picked at random; InstanceAll: one copy of every template.
enum class InsTanceType : int { RandomOne = 0, InstanceAll = 1 };
}  // namespace GamEnum

// A spawner of template copies: the first spawn at once, then one every InstacneTime seconds.
// Each copy gets a name of its own, so the shot reactions in it register apart. A spawner whose
// object is not active in the scene makes no copies.
class BulleyeRoll : public TweenStateBasic {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The wall clock the names read (the game's, engine::Clock; tests set their own).
  static Clock Now;
  static std::chrono::system_clock::time_point WallClock();

  float InstacneTime = 0;
  std::vector<engine::Ref<engine::Entity>> target;
  GamEnum::InsTanceType InsTanceType = GamEnum::InsTanceType::RandomOne;
  float AllRandomTime = 0;
  // Objects whose names get each copy's name appended.
  std::vector<engine::Ref<engine::Entity>> childNeedChangeName;
  float time = 0;
  // The first spawn comes without delay.
  bool isStart = true;
  // The length of the delay last started.
  float _time = 0;
  std::chrono::system_clock::time_point dateTimeNoet;

  // One delay followed by one spawn (and the next delay).
  virtual void StartInstance();
  // One copy of `obj` under a name of its own; returns it (null without `obj`).
  engine::Entity* InstaceObj(engine::Entity* obj);

  void OnFirstFrame() override;

 protected:
  engine::Tween SpawnDelay();
  // The copies of one spawn, by the spawn type.
  void Spawn();
};
