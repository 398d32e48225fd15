#pragma once

// Targets and bosses on the first shooting scene: hand-placed waves carrying copies of the game's
// own target templates, pre-cut as a loader leaves them, and a journal of the events a death
// sends, each with the game and real time since the kill.
#include <cstdio>
#include <string>
#include <vector>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/CallBack.h"
#include "foundation/EventCenter.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace boss_test {

// Lines like "0.70/1.60 running": game/real seconds since Start, then what happened.
class Timeline : public engine::Component {
 public:
  std::vector<std::string> lines;
  double game0 = 0, real0 = 0;
  void Start() {
    game0 = engine::Time::time();
    real0 = engine::Time::realTime();
    lines.clear();
  }
  void Note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f/%.2f ", engine::Time::time() - game0, engine::Time::realTime() - real0);
    lines.push_back(at + what);
  }
  void Reset() { Note("LevelAweradShowReset"); }
  void Over(bool won) { Note(won ? "GameOver won" : "GameOver lost"); }
  void Next(int line) { Note("GenerateNextTarget " + std::to_string(line)); }
  void Bomb() { Note("ArenaBomb"); }
  void Combo() { Note("BossCombo"); }
  void Guide(bool on) { Note(on ? "FeverGuide on" : "FeverGuide off"); }
  void Fever(bool on) { Note(on ? "FeverTime on" : "FeverTime off"); }
  void White() { Note("WhiteScreen"); }
  void Running() { Note("running"); }
  void Arrived() { Note("arrived"); }

  // A journal listening to the given game events and the player's runs.
  static Timeline* Listen(Player& player, const std::vector<EventTypeEnum>& events) {
    Timeline* t = engine::Entity::Create("Timeline")->Add<Timeline>();
    for (EventTypeEnum e : events) switch (e) {
        case EventTypeEnum::LevelAweradShowReset:
          EventCenter::AddListener(e, CallBack<>(t, &Timeline::Reset));
          break;
        case EventTypeEnum::GameOver:
          EventCenter::AddListener(e, CallBack<bool>(t, &Timeline::Over));
          break;
        case EventTypeEnum::GenerateNextTarget:
          EventCenter::AddListener(e, CallBack<int>(t, &Timeline::Next));
          break;
        case EventTypeEnum::ArenaBomb:
          EventCenter::AddListener(e, CallBack<>(t, &Timeline::Bomb));
          break;
        case EventTypeEnum::BossCombo:
          EventCenter::AddListener(e, CallBack<>(t, &Timeline::Combo));
          break;
        case EventTypeEnum::FeverGuide:
          EventCenter::AddListener(e, CallBack<bool>(t, &Timeline::Guide));
          break;
        case EventTypeEnum::FeverTime:
          EventCenter::AddListener(e, CallBack<bool>(t, &Timeline::Fever));
          break;
        case EventTypeEnum::WhiteScreen:
          EventCenter::AddListener(e, CallBack<>(t, &Timeline::White));
          break;
        default:
          ADD_FAILURE() << "no journal line for event " << static_cast<int>(e);
      }
    player.StartRunningEvent.Add(CallBack<>(t, &Timeline::Running));
    player.StopRunningEvent.Add(CallBack<>(t, &Timeline::Arrived));
    return t;
  }
};

// Wave `id`, 10 m per id down the track, carrying a copy of the first target template (or the
// first boss), initialised with 3 hit points and pre-cut, registered with the wave registry.
inline BossTarget* PlaceTargetWave(int id, bool isBoss) {
  ::Level* wave = wave_test::MakeWave<::Level>("Wave" + std::to_string(id), 0, false);
  wave->transform().SetPosition(engine::Vector3(0, 0, 10.0f * static_cast<float>(id)));
  const std::string path = isBoss ? std::string(content::kBossTargetFolder) + "/BossTarget_01"
                                  : std::string(content::kTargetFolder) + "/" + content::TargetNames()[0];
  engine::Entity* copy = engine::Clone(*engine::Templates::Get(path), wave->Target.Get());
  BossTarget* target = copy->Get<BossTarget>();
  wave->ShootTarget = target;
  target->ParentLevelBasic = wave;
  target->Init(isBoss, 3);
  copy->GetInChildren<ShatterTool>(true)->Shatter(copy->transform().position());
  WaveMananger::Get()->AddWave(id, wave);
  return target;
}

// Frames until `seconds` of real time have passed.
inline void RealSeconds(shooting_test::World& w, float seconds) { w.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

}  // namespace boss_test
