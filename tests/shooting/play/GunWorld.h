#pragma once

// The first shooting scene with things put on the line of fire: the camera looks along +z from
// 1.5 m above the player, so a box at (0, 1.5, z) sits under the screen centre. Guns are the
// game's own, built from the gun table; the bus's shot events are recorded.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/ColliderBox.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveDataAwared.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace gun_test {

inline constexpr float kEye = 1.5f;
// Gun table rows (0-based gun levels) of each kind.
inline constexpr int kPistol = 0, kSubmachine = 1, kShotgun = 2, kSniper = 3;

// What the shot sent on the shooting bus, in order ("Oneble", "HurtTarget 5", "ScereReset" ...).
class BusLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<BossTarget*> hurt;
  void OnCreate() override { Listen(true); }
  void OnDestroyed() override { Listen(false); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e ? 1 : 0;
    return n;
  }

 private:
  void Hurt(float damage, BossTarget* target) {
    events.push_back("HurtTarget " + std::to_string(static_cast<int>(damage)));
    hurt.push_back(target);
  }
  void Small(bool dead, bool dbl) {
    events.push_back(std::string("ShootSmallLevel ") + (dead ? "1" : "0") + (dbl ? "1" : "0"));
  }
  void Over(bool won) { events.push_back(std::string("GameOver ") + (won ? "won" : "lost")); }
  void Combo(int n) { events.push_back("ComboKill " + std::to_string(n)); }
  void Double() { events.push_back("Double"); }
  void Oneble() { events.push_back("Oneble"); }
  void Score() { events.push_back("ScereReset"); }
  void Reset() { events.push_back("LevelAweradShowReset"); }
  void Gas() { events.push_back("SkillGas"); }
  void Listen(bool on) {
    EventCenter::SetListening(on, EventTypeEnum::HurtTarget, CallBack<float, BossTarget*>(this, &BusLog::Hurt));
    EventCenter::SetListening(on, EventTypeEnum::ShootSmallLevel, CallBack<bool, bool>(this, &BusLog::Small));
    EventCenter::SetListening(on, EventTypeEnum::GameOver, CallBack<bool>(this, &BusLog::Over));
    EventCenter::SetListening(on, EventTypeEnum::ComboKill, CallBack<int>(this, &BusLog::Combo));
    EventCenter::SetListening(on, EventTypeEnum::Double, CallBack<>(this, &BusLog::Double));
    EventCenter::SetListening(on, EventTypeEnum::Oneble, CallBack<>(this, &BusLog::Oneble));
    EventCenter::SetListening(on, EventTypeEnum::ScereReset, CallBack<>(this, &BusLog::Score));
    EventCenter::SetListening(on, EventTypeEnum::LevelAweradShowReset, CallBack<>(this, &BusLog::Reset));
    EventCenter::SetListening(on, EventTypeEnum::SkillGas, CallBack<>(this, &BusLog::Gas));
  }
};

// A box collider with a tag at (x, 1.5, z), under `parent` when given.
inline engine::Entity* Box(const std::string& tag, float z, engine::Entity* parent = nullptr, float x = 0,
                           bool trigger = false) {
  engine::Entity* e = engine::Entity::Create(tag + "Box", parent ? &parent->transform() : nullptr);
  e->SetTag(tag);
  e->transform().SetPosition(engine::Vector3(x, kEye, z));
  auto* box = e->Add<engine::physics::ColliderBox>();
  box->SetSize(engine::Vector3(1, 1, 0.2f));
  box->SetTrigger(trigger);
  return e;
}

// A box that breaks: its own shatter component (no pieces to show) and the breakable state.
inline BreakableItem* BreakableBox(const std::string& tag, float z, bool trigger = false) {
  engine::Entity* e = Box(tag, z, nullptr, 0, trigger);
  e->Add<ShatterTool>();
  return e->Add<BreakableItem>();
}

class World : public shooting_test::World {
 public:
  // A wave at `z` whose target (with `hp` hit points) stands in the centre of view, or `x` to the side.
  Level* TargetWave(float z, float hp = 100, bool withTarget = true, const char* tag = "Target", float x = 0) {
    Level* wave = wave_test::MakeWave("Wave" + std::to_string(waves_.size() + 1), 0, withTarget);
    wave->transform().SetPosition(engine::Vector3(0, 0, z));
    if (BossTarget* target = wave->ShootTarget.Get()) {
      engine::Entity& e = target->entity();
      e.SetTag(tag);
      e.transform().SetPosition(engine::Vector3(x, kEye, z));
      e.Add<engine::physics::ColliderBox>()->SetSize(engine::Vector3(1, 1, 0.2f));
      target->Init(std::string(tag) == "Boss", 2);
      target->maxBlood = target->Blood = hp;
    }
    waves_.push_back(wave);
    WaveMananger::Get()->AddWave(static_cast<int>(waves_.size()), wave);
    return wave;
  }

  // Loads the scene in a level type with `level` as the level table entry, and `gun` in hand.
  Player* Start(GamEnum::eLevelType type, int gun, const std::function<void()>& lay = {}, int level = 3) {
    Player* p = Load([&] {
      GameManager* manager = GameManager::Instance();
      manager->LevelType = type;
      manager->GetlistLevelData(level);
      HandPlacedWaves();
      if (lay) lay();
      log = engine::Entity::Create("BusLog")->Add<BusLog>();
    });
    player = p;
    if (p) p->ConfigureGun(gun);
    // The gate opens after 0.1 s; the first shot waits for the fire interval since the start (at most 0.6 s).
    Frames(40);
    if (type == GamEnum::eLevelType::Arena && p) p->HandleInput(false);
    return p;
  }

  // A tap: press and release, a frame each.
  void Tap() {
    Press();
    Release();
  }

  GameManager& manager() { return *GameManager::Instance(); }
  const WaveDataAwared& results() { return manager().WaveDataAwared; }
  GunsBasic& gun() { return *player->GunUsing; }

  Player* player = nullptr;
  BusLog* log = nullptr;

 private:
  std::vector<Level*> waves_;
};

}  // namespace gun_test
