#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

// Shows and credits every coin and diamond reward of the home screen. The amounts wait in the
// economy controller's pending pair; ten icons of each currency fly to its counter, the amount
// text follows, and the currency is credited as its flight ends (diamonds 1.5 s after the enter,
// coins 0.3 s later). Leaving the stack neither hides nor stops it, so a flight always ends; what
// is still pending when the panel is destroyed is credited then.
class RewardPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr int kFlyCount = 10;
  static constexpr float kCoinDelay = 0.3f;

  RewardPanel() = default;
  // A copy holds none of the original's flights or copies.
  RewardPanel(const RewardPanel& other);

  engine::Ref<engine::Entity> Coins, Diamond;
  engine::Ref<engine::ui::Text> count_Coin, count_Diamond;
  engine::Ref<engine::Entity> particle;
  engine::Ref<engine::Entity> CoinEffect, DiamondEffect;
  std::vector<engine::Ref<engine::Entity>> FlyPool_Coin, FlyPool_Diamond;
  engine::Vector3 Pos{0, 0, 0};
  engine::Ref<engine::Entity> countObj_Coin, tempParticle_Coin, countObj_Diamond, tempParticle_Diamond;
  engine::Vector3 dotFive{0.5f, 0.5f, 0.5f};
  engine::RoutineHandle _WatiToClose;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  // Leaving the app mid-flight: the pending pair is credited and the record written again, since
  // the save of the leave has already run by then.
  void OnFocus(bool focused) override;
  void OnQuit() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Pops the top panel once this panel is on top.
  void WaitToClose();

 private:
  engine::Routine Fly();
  // One currency's flight, timed from `start` (game time).
  engine::Routine waitToFly(bool isDiamond, double start);
  // The amount text shown and a copy of it made beside it; returns the copy.
  static engine::Entity* CopyCount(engine::ui::Text* text, const std::string& shown);
  // The effect template copied to the scene root and shown; returns the copy.
  static engine::Entity* CopyEffect(engine::Entity* effect);
  // The pending amount of one currency goes to the save record.
  static void Credit(bool isDiamond);
  static void CreditAndSave();
};
