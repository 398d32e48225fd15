#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/GunPropertyData.h"
#include "shooting/play/UIbBasicHelp.h"

class SaveDataCom;

// The victory panel of a shooting scene. It turns the won level into coins and diamonds (coins
// counted as time of the board's income), shows them, offers the multiplied reward by video (free
// in early normal levels), records the amounts with the game manager for the home screen and
// goes home. It never credits anything itself. Each opening pays once: a second claim, a bus
// event or a video reward after the claim pays nothing.
class LevelUpGiveCoinPanel : public UIbBasicHelp {
 public:
  std::shared_ptr<engine::Sprite> Free, Ad;
  engine::Ref<engine::ui::Image> AdImage;
  engine::Ref<engine::ui::UiTransform> BG;
  engine::Ref<engine::ui::Button> btn_Get, btn_Double;
  engine::Ref<engine::Entity> btn_Gray;
  engine::Ref<engine::Entity> OtherLevelReward, ArenaReward;
  engine::Ref<engine::ui::Image> ArenaGun;
  engine::Ref<engine::ui::Text> gunLvName;
  engine::Ref<engine::ui::Text> coinCount;
  engine::Ref<engine::Entity> Eff_CoinCount;
  engine::Ref<engine::ui::Text> raseCoin_Gun, raseCoin_Level, BossCoin, doubleCount, diamondCount;
  engine::Ref<engine::ui::Text> coinCount_Arena, raseCoin_Gun_Arena, raseCoin_Score, newRecordText;
  engine::Ref<engine::ui::Text> reward, adRate;

  double _BossCoin = 0;
  double _DoubleCoin = 0;
  std::vector<GunPropertyData> gunData;
  bool _isRewardPlayed = false;

  static constexpr float kRevealDelay = 0.5f;
  static constexpr float kRevealStep = 0.2f;
  static constexpr int kGunLevels = 40;

  LevelUpGiveCoinPanel() = default;
  // A copy has no reveal, wait or settlement of its own.
  LevelUpGiveCoinPanel(const LevelUpGiveCoinPanel& other);

  void ListWiring(engine::Wiring& wiring) const override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void OPenPnael() override;
  void ClickGet();
  void ClickAd();
  // The multiplied reward: the video's reward, the bus event, or the free double.
  void CallBack();
  void WaitEnd();
  void Close();
  void BackToHomeScene();
  void WaitOneMinutes();

  // The arena reward gun's 0-based index for the score and the highest gun level reached.
  static int ArenaRewardGunIndex(int score, int maxGunLevel);
  // The interstitial's date gate: each part of now against the same part of the last one, months
  // left out.
  static bool InterstitialSkipped(const engine::DateTime& now, const engine::DateTime& last);
  // Coins a claim records now, plain or multiplied.
  double ClaimCoins() const;
  double DoubledCoins() const;
  // The coins of one level pass as the board earns them: the configured minutes of income.
  static float PassCoins(bool arena);
  // The claim and double buttons' labels' amount (normal levels leave the boss and double-zone
  // coins out of it).
  double LabelCoins() const;
  bool VideoWaiting() const { return videoWait_.running(); }
  // This opening's reward was recorded.
  bool Settled() const { return settled_; }
  // Credits to `record` (the copy a save writes) the plain claim of the shooting panel manager's
  // result panel while it is open and unsettled: its coins and diamonds, and the level advanced.
  // A run that ends on the panel, whichever way, thus keeps the win as a claim would.
  static void AddUnpaid(SaveDataCom& record);

 private:
  void Listen(bool on);
  void OpenArena();
  void OpenNormal();
  void LoadGunData();
  void ShowButtons();
  void AddPlainClaim(SaveDataCom& record) const;
  static bool IsArena();
  engine::RoutineHandle videoWait_;
  engine::Sequence reveal_;
  bool settled_ = true;
  bool listening_ = false;
};
