/*
 * Sells time at double speed and shows how much is left. Diamond, and Ad by way of its video, meet
 * in Grant, which adds the seconds to the save, sets the speed and starts the controller's speed
 * time. The display routine only reads the saved time once a frame; when none is left it sets the
 * speed back to 1 and ends. OnEnter and Grant therefore start it anew.
 */
#include "panels/SpeedPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Wiring.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "foundation/TipsManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"

namespace {

// Routines are started and stopped under these names, so both calls must use the same one.
constexpr const char* kShowRoutine = "waitToShow";
constexpr const char* kVideoRoutine = "WaitToShowVideo";

engine::Entity* EntityOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->entity() : nullptr; }

}  // namespace

SpeedPanel::SpeedPanel(const SpeedPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Diamond(other.btn_Diamond),
      btn_Ad(other.btn_Ad),
      btn_AdGray(other.btn_AdGray),
      Slider_Time(other.Slider_Time),
      text_ShowTime(other.text_ShowTime) {}

std::string SpeedPanel::ShowTime(float seconds) {
  // Clamped before the cast, because turning a float outside int's range into an int is undefined.
  // The fraction is cut off: 150 gives "02:30", 59.9 gives "00:59", and a negative time gives
  // "00:00".
  const int left = static_cast<int>(std::clamp<double>(seconds, 0, SaveDataLimits::kSecondsMax));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
  return text;
}

void SpeedPanel::OnFirstFrame() { Init(); }

void SpeedPanel::Init() {
  if (inited_) return;
  inited_ = true;
  PressWhileOpen(btn_Close, &SpeedPanel::Close);
  PressWhileOpen(btn_Diamond, &SpeedPanel::Diamond);
  PressWhileOpen(btn_Ad, &SpeedPanel::Ad);
  ComEventCenter::SetListening(true, ComEventTypeEnum::SpeedAdCallBack, CallBack<>(this, &SpeedPanel::AdCallback));
  listening_ = true;
  Help::SetBtnState(true, EntityOf(btn_Ad), btn_AdGray.Get());
}

void SpeedPanel::OnDestroyed() {
  // A panel destroyed before Init ran has no listener to remove.
  if (listening_)
    ComEventCenter::SetListening(false, ComEventTypeEnum::SpeedAdCallBack, CallBack<>(this, &SpeedPanel::AdCallback));
  listening_ = false;
}

bool SpeedPanel::Open() const { return OnPanelStack(); }

void SpeedPanel::OnEnter() {
  Init();
  PanelBase::OnEnter();
  // A video tap with none loaded greys the button and closes the panel at once, which ends the
  // wait that would have restored it: every opening starts with the button usable.
  Help::SetBtnState(true, EntityOf(btn_Ad), btn_AdGray.Get());
  RestartShow();
}

void SpeedPanel::OnPause() { PanelBase::OnPause(); }

void SpeedPanel::OnResume() { PanelBase::OnResume(); }

void SpeedPanel::OnExit() {
  PanelBase::OnExit();
  StopRoutine(videoWait_);
  videoWait_ = {};
}

void SpeedPanel::RestartShow() {
  // Grant can come while the display is running; without this stop two routines would write the
  // same text and bar.
  StopRoutines(kShowRoutine);
  show_ = StartRoutine(kShowRoutine, [this] { return waitToShow(); });
}

engine::Routine SpeedPanel::waitToShow() {
  while (true) {
    const float left = SaveDataCom::Instance().LastSpeedTime;
    if (engine::ui::Text* t = text_ShowTime.Get()) t->SetText(ShowTime(left));
    // The bar takes a share of 1800 s: 450 s left sets it to 0.25.
    if (engine::ui::Slider* bar = Slider_Time.Get()) bar->SetValue(left / kFullBarSeconds);
    // Tested after the drawing, so the last thing shown is "00:00". Opened with no boost, the
    // panel draws that once, sets the speed to 1 and ends the routine in its first pass.
    if (left <= 0) {
      if (ComposeGameController* c = ComposeGameController::Instance()) c->ChangeSpeed(1);
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}

void SpeedPanel::Close() {
  ComAudio::Play(AudioType::Medal);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void SpeedPanel::Diamond() {
  // A balance of exactly 3 is enough. With less, the tip appears and the panel stays open with
  // nothing spent.
  if (SaveDataCom::Instance().DiamondNum < kDiamondPrice) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
    return;
  }
  if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(-kDiamondPrice);
  ComAudio::Play(AudioType::Medal);
  Grant();
  Close();
}

void SpeedPanel::Ad() {
  ADMgr* ads = ADMgr::instance.Get();
  if (ads && ads->GetVideo) {
    // The panel closes below while the video goes on, so the callback holds a Ref and does nothing
    // if the panel is gone by then.
    engine::Ref<SpeedPanel> self(this);
    ads->ShowRewardedVideo(this, [self] {
      if (SpeedPanel* p = self.Get()) p->AdCallback();
    });
  } else {
    Help::SetBtnState(false, EntityOf(btn_Ad), btn_AdGray.Get());
    StopRoutine(videoWait_);
    engine::Ref<SpeedPanel> self(this);
    videoWait_ = StartRoutine(kVideoRoutine, Help::WaitToShowVideo([self] {
                                SpeedPanel* p = self.Get();
                                if (!p) return;
                                Help::SetBtnState(true, EntityOf(p->btn_Ad), p->btn_AdGray.Get());
                                if (ADMgr* a = ADMgr::instance.Get(); a && a->GetVideo) p->Ad();
                              }));
  }
  // Both branches close the panel, so a video's reward can reach Grant when it is no longer open;
  // Grant must not rely on being on the stack.
  Close();
}

void SpeedPanel::AdCallback() { Grant(); }

void SpeedPanel::Grant() {
  SaveDataCom& save = SaveDataCom::Instance();
  // Bought time adds to what is left: 100 s and a purchase make 250 s. The sum is made in double
  // and capped at the same limit that ShowTime uses.
  save.LastSpeedTime = static_cast<float>(
      std::min<double>(static_cast<double>(save.LastSpeedTime) + kSecondsPerBuy, SaveDataLimits::kSecondsMax));
  if (engine::ui::Slider* bar = Slider_Time.Get()) bar->SetValue(save.LastSpeedTime / kFullBarSeconds);
  if (ComposeGameController* c = ComposeGameController::Instance()) {
    // The time is raised before the speed: a display routine that still found 0 would set the
    // speed back to 1.
    c->ChangeSpeed(2);
    c->StartSpeedTime();
  }
  // Sent after the save is changed, so listeners that read the time get the new one.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshSpeedTime);
  // A video's reward after the panel has closed leaves the closed panel's countdown stopped.
  if (Open()) RestartShow();
}

void SpeedPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Diamond", btn_Diamond);
  wiring.Need("btn_Ad", btn_Ad);
  wiring.Need("btn_AdGray", btn_AdGray);
  wiring.Need("Slider_Time", Slider_Time);
  wiring.Need("text_ShowTime", text_ShowTime);
}
