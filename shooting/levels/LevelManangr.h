#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

struct Data;
class StateBasic;

// A score dot: a point worth `Score` where a hit can show its score.
struct ScoreGameObj {
  int Score = 0;
  engine::Ref<engine::Transform> Tran;
  bool operator==(const ScoreGameObj& o) const { return Score == o.Score && Tran.Get() == o.Tran.Get(); }
};

// The scene's registry of shot reactions (by object name), animation events (by object) and
// score dots. Made on demand; it dies with its scene.
class LevelManangr : public engine::Component {
 public:
  static engine::Ref<LevelManangr> instance;

  std::unique_ptr<std::map<std::string, engine::Ref<StateBasic>>> EventList;
  std::unique_ptr<std::vector<std::pair<engine::Ref<engine::Entity>, std::function<void()>>>> EventLiter;
  std::vector<ScoreGameObj> ScoreList;

  // The registry; makes one on an object "M_LevelManangr" when there is none (null while the
  // runtime quits).
  static LevelManangr* _instance();

  // The first reaction registered under a name wins.
  void AddEvent(const std::string& name, StateBasic* stateBasic);
  // Opens the reaction registered under `data.name`; an unknown name is logged.
  void OpenEvent(const Data& data);
  void DesEvent(const std::string& name);
  // The reaction under a name, or null.
  StateBasic* Registered(const std::string& name) const;
  // One callback per object: a second registration keeps the first (logged).
  void AddAniamtionEvent(engine::Entity* obj, std::function<void()> action);
  void PlayAniEvent(engine::Entity* gameObject);
  void AddShotDot(const ScoreGameObj& scoreGameObj);
  // A dot picked at random (both arguments ignored); null without dots.
  engine::Transform* GetShotDot(int Score, int scoreType);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDestroyed() override;
};
