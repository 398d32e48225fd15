#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelBase.h"
#include "foundation/PlayerLevelsInfo.h"

// The player reached a new level: the level's coins and diamonds from the player-level table,
// collected by a tap or doubled by a rewarded video, and below level 10 one more board space,
// given as soon as the panel opens. A level-up while the panel still waits to be collected adds
// its rewards to the waiting ones.
class PlayerLevelPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  // Below this level each level-up adds a board space.
  static constexpr int kSpaceLevels = 10;
  static constexpr float kHeightSpaceAndReward = 1400;
  static constexpr float kHeightSpaceOnly = 1250;
  static constexpr float kHeightNoSpace = 1100;

  PlayerLevelPanel() = default;
  // A copy holds the template's references, none of the original's rewards or waits.
  PlayerLevelPanel(const PlayerLevelPanel& other);

  engine::Ref<engine::ui::UiTransform> BG;
  engine::Ref<engine::Entity> AdBtn;
  engine::Ref<engine::Entity> GetBtn;  // not read
  engine::Ref<engine::ui::Button> btn_Get, btn_Ad;
  engine::Ref<engine::Entity> btn_AdGray;
  engine::Ref<engine::ui::Text> text_Level;
  engine::Ref<engine::ui::Text> text_Gold, text_Diamond, text_Space;
  engine::Ref<engine::Entity> spaceAward, coinsAward, diamondAward;
  std::vector<engine::Ref<engine::Entity>> particle;
  int diamondNum = 0;
  double coins = 0;
  bool _isHasReward = false;
  std::vector<PlayerLevelsInfo> PlayerLevelData;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void SetData();
  void ClickGet();
  void ClickDouble();
  void DoubleCallBack();

  // The rewards of this opening are still to be collected (tests read it).
  bool Unpaid() const { return unpaid_; }
  // The video wait, while it runs.
  bool VideoWaiting() const { return videoWait_.running(); }

 private:
  void Init();
  bool Open() const;
  void ShowParticles(bool on);
  // The player-level row of `level`, or null.
  const PlayerLevelsInfo* Row(int level) const;
  void Pay(int diamonds, double coinsPaid);

  bool inited_ = false;
  bool listening_ = false;
  bool unpaid_ = false;
  engine::RoutineHandle videoWait_;
};
