#include "shooting/levels/BulleyeRoll.h"

#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

BulleyeRoll::Clock BulleyeRoll::Now = [] { return std::chrono::system_clock::now(); };

namespace {
int SecondOfMinute(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts.tm_sec;
}
}  // namespace

void BulleyeRoll::OnFirstFrame() {
  StartInstance();
  dateTimeNoet = Now();
  TweenMananger::AddTwensEvent(this);
}

engine::Tween BulleyeRoll::SpawnDelay() {
  const float d = isStart ? 0.0f : InstacneTime;
  _time = d;
  return engine::tween::To(
             this, [this] { return time; }, [this](const float& v) { time = v; }, InstacneTime, d)
      .Ease(engine::Easing::Linear);
}

void BulleyeRoll::StartInstance() {
  m_Tween = SpawnDelay().WhenDone([this] {
    isStart = false;
    Spawn();
    StartInstance();
  });
}

void BulleyeRoll::Spawn() {
  if (target.empty()) {
    engine::Log::Error("BulleyeRoll: " + entity().Path() + " has no templates");
    return;
  }
  if (InsTanceType == GamEnum::InsTanceType::InstanceAll) {
    // A copy may be a spawner itself: walk a copy of the list.
    const std::vector<engine::Ref<engine::Entity>> all = target;
    for (const auto& t : all) InstaceObj(t.Get());
  } else {
    InstaceObj(target[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(target.size())))].Get());
  }
}

engine::Entity* BulleyeRoll::InstaceObj(engine::Entity* obj) {
  if (!obj) {
    engine::Log::Error("BulleyeRoll: " + entity().Path() + " has an empty template slot");
    return nullptr;
  }
  engine::Entity* copy = engine::Clone(*obj, &transform());
  if (!copy) return nullptr;
  const int seconds = SecondOfMinute(Now()) - SecondOfMinute(dateTimeNoet);
  copy->SetName(std::to_string(seconds) + copy->name() + std::to_string(engine::Random::Range(0, 100)));
  for (const auto& child : childNeedChangeName)
    if (engine::Entity* c = child.Get()) c->SetName(c->name() + copy->name());
  copy->transform().SetParent(obj->transform().parent(), false);
  copy->transform().SetLocalScale(obj->transform().localScale());
  copy->transform().SetLocalPosition(obj->transform().localPosition());
  copy->transform().SetLocalRotation(obj->transform().localRotation());
  copy->SetActive(true);
  return copy;
}
