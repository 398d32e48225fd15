/*
 * Draws one of two gifts at each opening and gives it for a video or for diamonds. OnEnter clears
 * `given_` and draws `ran`. ClickAd, ClickGet and the AirDropAdGet event all lead to Reward, where
 * `given_` lets only the first through. Reward finishes in Close, as the close button does, and
 * that sets up the next drop and ends any video wait.
 */
#include "panels/AirDropPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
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

constexpr const char* kVideoRoutine = "WaitToShowVideo";

engine::Entity* EntityOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->entity() : nullptr; }

}  // namespace

// `inited_` is not copied, so a copy binds its own buttons and listener. Its `given_` starts true,
// which blocks a gift before the first OnEnter.
AirDropPanel::AirDropPanel(const AirDropPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      btn_Ad(other.btn_Ad),
      btn_gray(other.btn_gray),
      text_Content(other.text_Content),
      ran(other.ran) {}

void AirDropPanel::OnFirstFrame() { Init(); }

void AirDropPanel::Init() {
  // OnEnter and OnFirstFrame both call this. Whichever comes first does the work, and without the
  // guard the event listener would be added twice.
  if (inited_) return;
  inited_ = true;
  if (btn_Get) btn_Get->entity().SetActive(false);
  PressWhileOpen(btn_Close, &AirDropPanel::Close);
  PressWhileOpen(btn_Get, &AirDropPanel::ClickGet);
  PressWhileOpen(btn_Ad, &AirDropPanel::ClickAd);
  ComEventCenter::AddListener<>(ComEventTypeEnum::AirDropAdGet, CallBack<>(this, &AirDropPanel::Reward));
  listening_ = true;
}

void AirDropPanel::OnDestroyed() {
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::AirDropAdGet, CallBack<>(this, &AirDropPanel::Reward));
  listening_ = false;
}

bool AirDropPanel::Open() const { return OnPanelStack(); }

void AirDropPanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons are bound here already.
  Init();
  PanelBase::OnEnter();
  given_ = false;
  RandomGift();
  Help::SetBtnState(true, EntityOf(btn_Ad), btn_gray.Get());
}

void AirDropPanel::OnPause() { PanelBase::OnPause(); }
void AirDropPanel::OnResume() { PanelBase::OnResume(); }
void AirDropPanel::OnExit() { PanelBase::OnExit(); }

void AirDropPanel::RandomGift() {
  ran = engine::Random::Range(0, 2);
  const PanelManager* panels = PanelManager::instance.Get();
  // A draw other than 1 means guns. Reward tests `ran` in the same way, so the text and the gift
  // agree.
  const char* key = ran == 1 ? "5 Times The Income" : "4 Guns";
  if (engine::ui::Text* t = text_Content.Get()) t->SetText(panels ? panels->GetStrLanguage(key) : key);
}

void AirDropPanel::ClickAd() {
  if (given_) return;
  ADMgr* ads = ADMgr::instance.Get();
  engine::Ref<AirDropPanel> self(this);
  if (ads && ads->GetVideo) {
    ads->ShowRewardedVideo(this, [self] {
      if (AirDropPanel* p = self.Get()) p->Reward();
    });
    return;
  }
  Help::SetBtnState(false, EntityOf(btn_Ad), btn_gray.Get());
  // A second tap replaces the running wait, so `videoWait_` refers to the only one.
  StopRoutine(videoWait_);
  videoWait_ = StartRoutine(kVideoRoutine, Help::WaitToShowVideo([self] {
                              AirDropPanel* p = self.Get();
                              if (!p) return;
                              Help::SetBtnState(true, EntityOf(p->btn_Ad), p->btn_gray.Get());
                              // Retries only when a video is loaded. Otherwise the button is
                              // simply back, and a new wait needs another tap.
                              if (ADMgr* a = ADMgr::instance.Get(); a && a->GetVideo) p->ClickAd();
                            }));
}

void AirDropPanel::ClickGet() {
  // Reward gives nothing once `given_` is set, yet the charge below would still be made, so the
  // test has to come first here as well.
  if (given_) return;
  // The price is 3: with 2 diamonds the player gets the tip, and with 3 the gift goes through.
  if (SaveDataCom::Instance().DiamondNum < kDiamondPrice) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
    return;
  }
  Reward();
  if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(-kDiamondPrice);
  ComAudio::Play(AudioType::Click);
}

void AirDropPanel::Reward() {
  // A second reward for the same opening (its video and the bus event) gives nothing more.
  if (given_) {
    engine::Log::Info("AirDropPanel: the gift of this opening was given already");
    return;
  }
  // Set before the broadcasts and Close, so a reward that arrives during them is refused.
  given_ = true;
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* c = ComposeGameController::Instance();
  if (ran == 1) {
    // A gift won while the boost runs extends it: 45 s left becomes 105 s, up to the save's limit.
    save.LastIncomeTime = static_cast<float>(
        std::min<double>(static_cast<double>(save.LastIncomeTime) + kIncomeSeconds, SaveDataLimits::kSecondsMax));
    // The bonus is added once per boost: an income of 1 becomes 5. A further gift during the boost
    // only adds time; without this flag it would make 9.
    if (!save.isInWheelIncome) {
      save.isInWheelIncome = true;
      save.income += kIncomeBonus;
    }
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshIncome);
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
    if (c) c->StartIncomeTime();
  } else {
    // Four guns are owed in the save, while the controller is given three boxes.
    save.NeedSendGunNum = engine::math::SaturatingAdd(save.NeedSendGunNum, kGuns);
    if (c) c->Add4Guns(kGunBoxes);
  }
  Close();
}

void AirDropPanel::Close() {
  if (ComposeGameController* c = ComposeGameController::Instance()) {
    c->FreshAirDropTime = kNextDropSeconds;
    c->OutWaitToAirDrop();
  }
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
  // A wait left running would end by calling ClickAd, which could start a video for a panel
  // already closed.
  StopRoutine(videoWait_);
  videoWait_ = {};
}

void AirDropPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Get", btn_Get);
  wiring.Need("btn_Ad", btn_Ad);
  wiring.Need("btn_gray", btn_gray);
  wiring.Need("text_Content", text_Content);
}
