/*
 * Shows the coins earned while the player was away and pays them out. `unpaid_` gates the flow:
 * OnEnter sets it, Pay clears it, and the button handlers and the video reward check it first. The
 * amount stays in the controller's `offlineMoney` until Pay takes it and sends the coins on as an
 * `addRewardParPanel` event. Init has to run before a button can work, so both OnEnter and
 * OnFirstFrame call it.
 */
#include "panels/OfflinePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"

namespace {

constexpr const char* kVideoRoutine = "WaitToShowVideo";

engine::Entity* EntityOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->entity() : nullptr; }

}  // namespace

// `inited_` keeps its default of false, so the copy binds its own buttons and listener in its own
// Init.
OfflinePanel::OfflinePanel(const OfflinePanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      btn_Free(other.btn_Free),
      text_TotalMoney(other.text_TotalMoney),
      rotateImage(other.rotateImage),
      greyBtn(other.greyBtn) {}

void OfflinePanel::OnFirstFrame() { Init(); }

void OfflinePanel::Init() {
  // Init is reached from two places; a second pass would add the event listener twice.
  if (inited_) return;
  inited_ = true;
  PressWhileOpen(btn_Close, &OfflinePanel::Close);
  PressWhileOpen(btn_Get, &OfflinePanel::Get);
  PressWhileOpen(btn_Free, &OfflinePanel::Free);
  // Inside the class the bare name CallBack finds the member function, so the listener type needs
  // the leading `::`.
  ComEventCenter::AddListener<>(ComEventTypeEnum::OffLineCallBack, ::CallBack<>(this, &OfflinePanel::CallBack));
  listening_ = true;
}

void OfflinePanel::OnDestroyed() {
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::OffLineCallBack, ::CallBack<>(this, &OfflinePanel::CallBack));
  listening_ = false;
}

bool OfflinePanel::Open() const { return OnPanelStack(); }

void OfflinePanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons are bound here already.
  Init();
  PanelBase::OnEnter();
  unpaid_ = true;
  Help::SetBtnState(true, EntityOf(btn_Free), greyBtn.Get());
  if (btn_Get) btn_Get->entity().SetActive(false);
  ShowAmount();
}

// Neither covering nor uncovering the panel changes it.
void OfflinePanel::OnPause() {}
void OfflinePanel::OnResume() {}

void OfflinePanel::OnExit() {
  PanelBase::OnExit();
  StopRoutine(videoWait_);
  videoWait_ = {};
}

void OfflinePanel::Update() {
  // A return to the game while the panel shows adds to the amount: the text follows what a tap
  // would pay.
  if (unpaid_ && Open()) ShowAmount();
}

void OfflinePanel::ShowAmount() {
  // The text shows the single amount, not the tripled one; without a controller it shows zero.
  const ComposeGameController* c = ComposeGameController::Instance();
  if (engine::ui::Text* t = text_TotalMoney.Get())
    t->SetText(ComposeGameController::GetString(c ? c->offlineMoney : 0));
}

void OfflinePanel::Close() {
  // Stopped first, so a wait that ends later cannot start a video for a panel being closed.
  StopRoutine(videoWait_);
  ComAudio::Play(AudioType::Click);
  if (!unpaid_) {
    if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
    return;
  }
  Pay(1);
}

void OfflinePanel::Get() {
  if (!unpaid_) return;
  // With 9 diamonds the tip shows and the opening stays unpaid; with 10 the price is taken and Pay
  // follows.
  if (SaveDataCom::Instance().DiamondNum < kDiamondPrice) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
    return;
  }
  if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(-kDiamondPrice);
  Pay(kVideoTimes);
  ComAudio::Play(AudioType::Click);
}

void OfflinePanel::Free() {
  if (!unpaid_) return;
  ADMgr* ads = ADMgr::instance.Get();
  engine::Ref<OfflinePanel> self(this);
  if (ads && ads->GetVideo) {
    ads->ShowRewardedVideo(this, [self] {
      if (OfflinePanel* p = self.Get()) p->CallBack();
    });
    return;
  }
  Help::SetBtnState(false, EntityOf(btn_Free), greyBtn.Get());
  StopRoutine(videoWait_);
  // When the wait ends the button comes back, and Free runs again only if a video is loaded.
  // Otherwise the player has to tap again, so the wait does not restart itself.
  videoWait_ = StartRoutine(kVideoRoutine, Help::WaitToShowVideo([self] {
                              OfflinePanel* p = self.Get();
                              if (!p) return;
                              Help::SetBtnState(true, EntityOf(p->btn_Free), p->greyBtn.Get());
                              if (ADMgr* a = ADMgr::instance.Get(); a && a->GetVideo) p->Free();
                            }));
}

// Reached both from the video callback in Free and from the OffLineCallBack event; whichever comes
// first pays.
void OfflinePanel::CallBack() {
  // A reward for an opening that has paid already (closed and collected) pays nothing more.
  if (!unpaid_) {
    engine::Log::Info("OfflinePanel: the offline income of this opening was paid already");
    return;
  }
  ComAudio::Play(AudioType::Medal);
  Pay(kVideoTimes);
}

void OfflinePanel::Pay(double times) {
  // Cleared before the close and the broadcast, so a reward arriving during either finds the
  // opening settled.
  unpaid_ = false;
  // A video still playing for this opening no longer pays.
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
  ComposeGameController* c = ComposeGameController::Instance();
  if (!c) return;
  // Computed before the amount is cleared: 500 waiting with `times` 3 broadcasts 0 diamonds and
  // 1500 coins, and leaves 0 behind.
  const double coins = c->offlineMoney * times;
  c->offlineMoney = 0;
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, coins);
}

void OfflinePanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Get", btn_Get);
  wiring.Need("btn_Free", btn_Free);
  wiring.Need("text_TotalMoney", text_TotalMoney);
  wiring.Need("greyBtn", greyBtn);
}
