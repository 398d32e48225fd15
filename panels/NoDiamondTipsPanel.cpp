/*
 * Offers diamonds for watching a rewarded video. Init binds the buttons and listens for the
 * WatchADToGetDiamond event; each OnEnter renews the count on a later day, allows one payment and
 * writes the amount. The video's callback and the event both lead to WatchADToGetDiamond, which
 * closes the panel, broadcasts the reward and lowers the saved count. The claimed_ flag keeps the
 * two routes from paying twice in one opening.
 */
#include "panels/NoDiamondTipsPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeUIManager.h"

// The state flags keep their defaults, so a copy binds its own buttons and registers its own
// listener.
NoDiamondTipsPanel::NoDiamondTipsPanel(const NoDiamondTipsPanel& other)
    : PanelBase(other),
      closeBtn(other.closeBtn),
      addDiamondBtn(other.addDiamondBtn),
      diamondCount(other.diamondCount) {}

void NoDiamondTipsPanel::OnFirstFrame() { Init(); }

void NoDiamondTipsPanel::Init() {
  if (inited_) return;
  inited_ = true;
  engine::Ref<NoDiamondTipsPanel> self(this);
  auto click = [self](const engine::Ref<engine::ui::Button>& button, void (NoDiamondTipsPanel::*op)()) {
    if (!button) return;
    button->onClick().Add([self, op] {
      // A closed panel takes no input.
      if (NoDiamondTipsPanel* p = self.Get(); p && p->Open()) (p->*op)();
    });
  };
  click(addDiamondBtn, &NoDiamondTipsPanel::GetDiamondClick);
  click(closeBtn, &NoDiamondTipsPanel::Close);
  // OnDestroyed must remove the listener with the same event, object and method as given here.
  ComEventCenter::AddListener<>(ComEventTypeEnum::WatchADToGetDiamond,
                                CallBack<>(this, &NoDiamondTipsPanel::WatchADToGetDiamond));
  listening_ = true;
}

void NoDiamondTipsPanel::OnDestroyed() {
  // A panel destroyed before Init ran has no listener to remove.
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::WatchADToGetDiamond,
                                     CallBack<>(this, &NoDiamondTipsPanel::WatchADToGetDiamond));
  listening_ = false;
}

bool NoDiamondTipsPanel::Open() const { return OnPanelStack(); }

bool NoDiamondTipsPanel::HaveOverLimitTime(const engine::DateTime& now, const engine::DateTime& lastClaim) {
  return ComposeUIManager::IsLaterDay(now, lastClaim);
}

void NoDiamondTipsPanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons are bound here already.
  Init();
  PanelBase::OnEnter();
  SaveDataCom& save = SaveDataCom::Instance();
  // The renewal comes before the label is written, so the text shows the amount the next video
  // pays.
  if (HaveOverLimitTime(engine::DateTime::Now(), save.LastClickGetDiamondTime))
    save.CurDayGetDianmondCount = kDailyCount;
  // The flag starts as true, so a reward event before the first opening pays nothing.
  claimed_ = false;
  if (engine::ui::Text* t = diamondCount.Get()) t->SetText("+" + std::to_string(save.CurDayGetDianmondCount));
}

// Neither covering nor uncovering the panel changes it.
void NoDiamondTipsPanel::OnPause() {}
void NoDiamondTipsPanel::OnResume() {}

void NoDiamondTipsPanel::OnExit() { PanelBase::OnExit(); }

void NoDiamondTipsPanel::GetDiamondClick() {
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  engine::Ref<NoDiamondTipsPanel> self(this);
  // The panel may be destroyed while the video plays, so the callback checks a reference. It does
  // not ask whether the panel is open: a video that ends after closing still pays.
  ads->ShowRewardedVideo(this, [self] {
    if (NoDiamondTipsPanel* p = self.Get()) p->WatchADToGetDiamond();
  });
}

void NoDiamondTipsPanel::WatchADToGetDiamond() {
  if (claimed_) {
    engine::Log::Info("NoDiamondTipsPanel: the diamonds of this opening were paid already");
    return;
  }
  // Set before Close and the broadcast, so a call arriving during either one finds the payment
  // taken.
  claimed_ = true;
  Close();
  SaveDataCom& save = SaveDataCom::Instance();
  // A negative saved count pays 0. From 10 the videos pay 10, 9, 8 and so on, and the count stops
  // at 0.
  const int diamonds = std::max(0, save.CurDayGetDianmondCount);
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamonds, 0.0);
  save.CurDayGetDianmondCount = std::max(0, diamonds - 1);
}

void NoDiamondTipsPanel::Close() {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void NoDiamondTipsPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("closeBtn", closeBtn);
  wiring.Need("addDiamondBtn", addDiamondBtn);
  wiring.Need("diamondCount", diamondCount);
}
