#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

// The speed boost for sale: 150 s of doubled income for 3 diamonds or for a rewarded video, the
// time left shown as minutes and seconds with a bar that is full at 30 minutes.
class SpeedPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr float kSecondsPerBuy = 150;
  static constexpr int kDiamondPrice = 3;
  static constexpr float kFullBarSeconds = 1800;

  SpeedPanel() = default;
  // A copy holds the template's references, none of the original's countdown or wait.
  SpeedPanel(const SpeedPanel& other);

  engine::Ref<engine::ui::Button> btn_Close, btn_Diamond, btn_Ad;
  engine::Ref<engine::Entity> btn_AdGray;
  engine::Ref<engine::ui::Slider> Slider_Time;
  engine::Ref<engine::ui::Text> text_ShowTime;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void Close();
  void Diamond();
  void Ad();
  void AdCallback();

  // The time-left text of a boost, "mm:ss" (whole minutes may pass 99).
  static std::string ShowTime(float seconds);
  // The video wait, while it runs.
  bool VideoWaiting() const { return videoWait_.running(); }
  // The time-left display, while it runs.
  bool ShowRunning() const { return show_.running(); }

 private:
  void Init();
  bool Open() const;
  // The boost's seconds added and its countdown restarted.
  void Grant();
  void RestartShow();
  engine::Routine waitToShow();

  bool inited_ = false;
  bool listening_ = false;
  engine::RoutineHandle videoWait_;
  engine::RoutineHandle show_;
};
