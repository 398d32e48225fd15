/*
 * Clones template objects on a timer. OnFirstFrame starts a loop in which SpawnDelay builds a
 * tween that serves as the wait and StartInstance hooks its completion to Spawn, then to the next
 * wait. Spawn picks the templates and InstaceObj turns each into a named, placed, active copy. The
 * names draw on the time since dateTimeNoet, read through the replaceable Now.
 */
#include "shooting/levels/BulleyeRoll.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

// UnixTicks counts steps of 100 ns, so times 100 gives nanoseconds; SecondOfMinute divides by 100
// to get back.
std::chrono::system_clock::time_point BulleyeRoll::WallClock() {
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::nanoseconds(engine::Clock::UnixTicks() * 100)));
}

BulleyeRoll::Clock BulleyeRoll::Now = BulleyeRoll::WallClock;

namespace {
// On the game's local clock, so a run with the same --now names its copies the same.
int SecondOfMinute(std::chrono::system_clock::time_point at) {
  const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count() / 100;
  return engine::Clock::ToLocal(ticks, engine::Clock::OffsetMinutes()).second;
}
}  // namespace

void BulleyeRoll::OnFirstFrame() {
  StartInstance();
  dateTimeNoet = Now();
  TweenMananger::AddTwensEvent(this);
}

engine::Tween BulleyeRoll::SpawnDelay() {
  // With InstacneTime 2 the first tween lasts 0 s and the later ones 2 s.
  const float d = isStart ? 0.0f : InstacneTime;
  _time = d;
  return engine::tween::To(
             this, [this] { return time; }, [this](const float& v) { time = v; }, InstacneTime, d)
      .Ease(engine::Easing::Linear);
}

void BulleyeRoll::StartInstance() {
  m_Tween = SpawnDelay().WhenDone([this] {
    // Cleared before StartInstance runs again, or the next delay would be 0 as well.
    isStart = false;
    Spawn();
    StartInstance();
  });
}

void BulleyeRoll::Spawn() {
  // A spawner put away with its barrier (back in the pool) makes nothing: copies that never run
  // a frame would never leave.
  if (!entity().activeInHierarchy()) return;
  if (target.empty()) {
    engine::Log::Error("BulleyeRoll: " + entity().Path() + " has no templates");
    return;
  }
  if (InsTanceType == GamEnum::InsTanceType::InstanceAll) {
    // A copy may be a spawner itself: walk a copy of the list.
    const std::vector<engine::Ref<engine::Entity>> all = target;
    for (const auto& t : all) InstaceObj(t.Get());
  } else {
    // Range leaves out its upper bound, so three templates give an index of 0, 1 or 2.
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
  // A difference of seconds within the minute, so it can be negative: 50 at the start and 5 now
  // give -45.
  const int seconds = SecondOfMinute(Now()) - SecondOfMinute(dateTimeNoet);
  copy->SetName(std::to_string(seconds) + copy->name() + std::to_string(engine::Random::Range(0, 100)));
  for (const auto& child : childNeedChangeName)
    if (engine::Entity* c = child.Get()) c->SetName(c->name() + copy->name());
  // The template's parent comes first, since the local values copied below mean the same place
  // only under that parent.
  copy->transform().SetParent(obj->transform().parent(), false);
  copy->transform().SetLocalScale(obj->transform().localScale());
  copy->transform().SetLocalPosition(obj->transform().localPosition());
  copy->transform().SetLocalRotation(obj->transform().localRotation());
  copy->SetActive(true);
  return copy;
}
