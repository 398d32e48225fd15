#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

// Diamonds for a rewarded video: each video pays the save's `CurDayGetDianmondCount` diamonds
// (through the reward panel) and lowers that count by one; the count is back at 10 on a later
// calendar day than the last claim. Each opening pays at most once.
class NoDiamondTipsPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr int kDailyCount = 10;

  NoDiamondTipsPanel() = default;
  // A copy holds the template's references, none of the original's listener.
  NoDiamondTipsPanel(const NoDiamondTipsPanel& other);

  engine::Ref<engine::ui::Button> closeBtn, addDiamondBtn;
  // The diamonds the next video pays, as "+N".
  engine::Ref<engine::ui::Text> diamondCount;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Shows a rewarded video when one is ready; nothing otherwise.
  void GetDiamondClick();
  // The video's reward.
  void WatchADToGetDiamond();
  // `now` is on a later calendar day than the last claim.
  static bool HaveOverLimitTime(const engine::DateTime& now, const engine::DateTime& lastClaim);
  void Close();

  // This opening has paid its video.
  bool Claimed() const { return claimed_; }

 private:
  void Init();
  bool Open() const;

  bool inited_ = false;
  bool listening_ = false;
  bool claimed_ = true;
};
