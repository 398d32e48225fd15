#pragma once

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ClipPlayer.h"
#include "foundation/AudioType.h"
#include "shooting/levels/Data.h"
#include "shooting/levels/ItemStatus.h"
#include "shooting/levels/ShotSetArrow.h"
#include "shooting/levels/TweenStateBasic.h"

class Broken;

// Base of the shot reactions: registered in the scene's LevelManangr under its object's name, it
// tags every piece under it with that name (NameData) so a hit piece tells which reaction to open.
// Removes its name from the registry when destroyed.
class StateBasic : public TweenStateBasic, public ShotSetArrow {
 public:
  GamEnum::ItemStatus ItemStatus = GamEnum::ItemStatus::One;
  std::string Name;
  // Where a projectile is parented.
  engine::Ref<engine::Transform> Tran;
  engine::Ref<engine::ClipPlayer> Animation;
  // Its animation event is fired by some reactions.
  engine::Ref<engine::Entity> EventObj;
  AudioType musicType{};
  // Removed at the end by some reactions, after `m_DesTime` seconds.
  engine::Ref<engine::Entity> ExitDesObj;
  float m_DesTime = 0;
  int level = 0;
  ShotSetArrow* shotSetArrow = nullptr;
  // Every active transform under the reaction, and the pieces tagged with its name.
  std::vector<engine::Ref<engine::Transform>> m_transforms;
  std::vector<engine::Ref<engine::Transform>> transforms;
  engine::Ref<engine::Transform> trans_NeedBoom;
  engine::Ref<::Broken> Broken;

  virtual void Satrt() = 0;
  virtual void OnUpdate() = 0;
  virtual void Exit() = 0;
  // Tags the pieces.
  virtual void SetData();
  virtual void StartOperation(const Data& data);

  void OnDestroyed() override;

 protected:
  // AddEvent under the object's name.
  void Register();
  // Parents the projectile to `Tran` when the shot asks for it.
  void ParentArrow(const Data& data) const;
  // The name the reaction is registered under (its object's name when it was registered).
  std::string registeredName_;
};
