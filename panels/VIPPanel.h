#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

struct Configuration;

// VIP levels bought with rewarded videos watched here: level L to L + 1 costs L + 2 videos, adds
// the configuration's VIP_Gold to the income multiplier and grants 4 x (L + 1) diamonds, paid
// through the reward panel. Shows the level's income bonus and offline minutes, the next level's
// and the progress toward it. Levels rise only while the panel is open: on opening as far as the
// saved videos pay for, and by at most one a video.
class VIPPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr long long kGoldPercentPerLevel = 20;
  static constexpr long long kBaseOfflineMinutes = 150;
  static constexpr long long kDiamondsPerLevel = 4;

  VIPPanel() = default;
  // A copy holds the template's references, none of the original's wait, listener or diamonds.
  VIPPanel(const VIPPanel& other);

  engine::Ref<engine::ui::Button> btn_Close, btn_AD;
  engine::Ref<engine::Entity> greyBtn;
  engine::Ref<engine::ui::Text> text_CurrentLv, text_NextLv, text_GoldRace, text_GoldRaceNext, text_OfflineTime,
      text_OfflineTimeNext, text_DiamondCount, text_Process, text_RestProcess;
  engine::Ref<engine::ui::Slider> slider_Process;
  engine::RoutineHandle _WaitAd;
  // Diamonds of level-ups not yet paid: 64 bits, so a long run of level-ups cannot wrap.
  long long _DiamondGet = 0;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // One level-up when the videos counted pay for it.
  bool CheckElevateVIP();
  // Pays the diamonds of the level-ups and shows the level.
  void InitValue();
  void Get();
  // The video's reward: one more video counted.
  void zhongjie();
  void WaitEnd();
  void Close();
  void FreshVIP();

  // The saved level and videos, a negative value read as 0.
  static long long Level();
  static long long Videos();
  // "{0}" followed by the unit, "210minute": the offline minutes of a level.
  static std::string OfflineMinutes(long long minutes);
  bool VideoWaiting() const { return _WaitAd.running(); }

 private:
  void Init();
  static Configuration Config();

  bool inited_ = false;
  bool listening_ = false;
};
