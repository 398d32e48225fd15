#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelBase.h"

// What the board earned while the player was away (the controller's `offlineMoney`): closing
// collects it once, a rewarded video collects it three times. The coins go to the reward panel.
// Each opening pays at most once, and paying takes the whole amount, leaving nothing unpaid.
class OfflinePanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr double kVideoTimes = 3;
  static constexpr int kDiamondPrice = 10;

  OfflinePanel() = default;
  // A copy holds the template's references, none of the original's wait or listener.
  OfflinePanel(const OfflinePanel& other);

  engine::Ref<engine::ui::Button> btn_Close, btn_Get, btn_Free;
  engine::Ref<engine::ui::Text> text_TotalMoney;
  engine::Ref<engine::ui::UiTransform> rotateImage;  // read by nothing
  engine::Ref<engine::Entity> greyBtn;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void Update() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Collects the amount once.
  void Close();
  // Ten diamonds for three times the amount (its button is never shown).
  void Get();
  // Three times the amount for a rewarded video; with none loaded the button greys while the
  // game waits for one.
  void Free();
  // The video's reward.
  void CallBack();

  // This opening has not paid yet.
  bool Unpaid() const { return unpaid_; }
  // The video wait, while it runs.
  bool VideoWaiting() const { return videoWait_.running(); }

 private:
  void Init();
  bool Open() const;
  // Closes the panel, then sends the whole amount times `times` and clears it.
  void Pay(double times);
  void ShowAmount();

  bool inited_ = false;
  bool listening_ = false;
  bool unpaid_ = false;
  engine::RoutineHandle videoWait_;
};
