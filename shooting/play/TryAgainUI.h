#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shooting/play/UIbBasicHelp.h"

namespace GamEnum {
enum class PassToReward : int;
}

// The defeat panel of a shooting scene. Normal and rally levels first offer, for three seconds,
// a revive by rewarded video; then the replay of the same level (normal levels only) and the way
// home, each settling the level with the game manager. Arena levels show their pass mark with
// the same buttons at once. A revive reward that arrives once the panel was left (home, replay,
// or a revive already paid) revives nothing.
class TryAgainUI : public UIbBasicHelp {
 public:
  engine::Ref<engine::ui::Button> movieButton;
  engine::Ref<engine::ui::Slider> countDownSlider;
  engine::Ref<engine::Transform> ReviveText;
  engine::Ref<engine::Entity> Grid_btn_BG;
  engine::Ref<engine::Entity> Grid_btn;
  engine::Ref<engine::ui::Image> SKIP;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::Transform> CommonCon;
  engine::Ref<engine::ui::Text> ArenaText;
  // The diamond-level group: every opening hides it and nothing shows it.
  engine::Ref<engine::Transform> DiamondCon;
  engine::Ref<engine::ui::Image> DiamondReset;  // replay by video
  engine::Ref<engine::ui::Image> DiamondAD;     // doubled diamonds by video
  engine::Ref<engine::Entity> DiamondNexLevl;   // next level
  engine::Ref<engine::ui::Text> TryAgaainnText, CurrentScoreText, MaxScoreText;
  engine::Sequence Tween;

  static constexpr float kCountdownSeconds = 3.0f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr int kPulseLoops = 10;
  static constexpr float kGridInSeconds = 0.4f;
  static constexpr float kGridStagger = 0.1f;

  TryAgainUI() = default;
  // A copy has no countdown of its own.
  TryAgainUI(const TryAgainUI& other);

  void ListWiring(engine::Wiring& wiring) const override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void OPenPnael() override;
  // Hides the panel and stops its countdown.
  void ClosePanel() override;
  void EventAdd() override;

  void ReviveAd();
  void WatchADToRelife();
  void Replay();
  void ReturnHome();
  void CutRestartScene(GamEnum::PassToReward passToReward, bool isCutScene, bool isNextWave);
  void ShowBtnGrid();
  void UILoadInfo();
  void WaitOneMinutes();

  // The diamond-level group's buttons and the rewards of its two videos. Normal levels only:
  // each settles the level and loads the scene of the current (or, once won, the next) level.
  void DiamondResetAd();
  void DiamondDoubleAd();
  void DiamondNextLevel();
  // Replays the level, keeping the diamonds the attempt won.
  void WatchADToRelife_Diamond();
  // Doubles the level's diamonds and goes on to the next level.
  void WatchADForDoubleDiamondReward();

 private:
  void Listen(bool on);
  void DiamondVideo(void (TryAgainUI::*reward)());
  bool DiamondOpen() const;
  // The panel was left since it opened (revived, replayed or gone home).
  bool left_ = true;
  bool listening_ = false;
  bool bound_ = false;
};
