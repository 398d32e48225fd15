/*
 * Runs the window that offers a rewarded video when the player is short of something. InitTip
 * records the kind of shortage and fills the title, reward text and picture. A press on the ad
 * button goes to PlayAd, which either shows a video and closes the window or starts a wait that
 * ends in WaitEnd. When the video pays out, zhongjie broadcasts the event that matches the
 * recorded kind, so InitTip has to run before the offer is used.
 */
#include "foundation/TipsAd.h"

#include "engine/core/Entity.h"
#include "foundation/ADMgr.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "engine/core/Wiring.h"

namespace {

std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

// The button's press relay (pointer down behind the click gate), added when it has none.
UIEventListener& PressRelayOf(engine::Entity& button) {
  // An existing relay is reused, so handlers added elsewhere on the same button stay on it.
  if (UIEventListener* relay = button.Get<UIEventListener>()) return *relay;
  return *button.Add<UIEventListener>();
}

}  // namespace

// The running wait, videoWait_, is not copied, so a copy does not take over the original's
// routine.
TipsAd::TipsAd(const TipsAd& other)
    : engine::Component(other),
      GrayBtn(other.GrayBtn),
      Title(other.Title),
      Reward(other.Reward),
      RewardImage(other.RewardImage),
      Adbtn(other.Adbtn),
      closeBtn(other.closeBtn),
      Coin(other.Coin),
      Diamond(other.Diamond),
      RallyTicket(other.RallyTicket),
      ArenaTicket(other.ArenaTicket),
      _tipType(other._tipType) {}

void TipsAd::OnFirstFrame() {
  // The handlers hold a reference that is tested on each press, not a bare pointer, so a press
  // after the window is destroyed does nothing.
  engine::Ref<TipsAd> self = this;
  if (engine::ui::Button* close = closeBtn.Get())
    PressRelayOf(close->entity()).OnMouseDown.Add([self](engine::Entity*) {
      if (self) self->CloseTip();
    });
  if (engine::ui::Button* watch = Adbtn.Get())
    PressRelayOf(watch->entity()).OnMouseDown.Add([self](engine::Entity*) {
      if (self) self->PlayAd();
    });
}

void TipsAd::InitTip(TipsType tp) {
  _tipType = tp;
  // Undoes the button state that an earlier, unfinished wait may have left behind.
  Help::SetBtnState(true, Adbtn ? &Adbtn->entity() : nullptr, GrayBtn.Get());
  std::string title, reward;
  std::shared_ptr<engine::Sprite> icon;
  switch (tp) {
    case TipsType::NoCoins: {
      const ComposeGameController* controller = ComposeGameController::Instance();
      // TotalMoney is multiplied by the 3600 seconds of an hour: 2.5 becomes 9000. Without a
      // controller the amount is 0.
      const double hourOfIncome = (controller ? controller->TotalMoney : 0.0) * 3600;
      title = Localised("Not enough coin");
      reward = Help::Format(Localised("ADGetGold"), ComposeGameController::GetString(hourOfIncome));
      icon = Coin;
      break;
    }
    case TipsType::NoDiamond:
      title = Localised("Not enough diamond");
      reward = Localised("ADGetDiamond");
      icon = Diamond;
      break;
    case TipsType::NotEnoughRallyTimes:
      title = Localised("NotEnoughTicket");
      reward = Localised("ADGetRallyTicket");
      icon = RallyTicket;
      break;
    case TipsType::NotEnoughArenaTimes:
      title = Localised("NotEnoughTicket");
      reward = Localised("ADGetRArenaTicket");
      icon = ArenaTicket;
      break;
    default:
      return;  // the window keeps what it showed last
  }
  if (Title) Title->SetText(title);
  if (Reward) Reward->SetText(reward);
  if (RewardImage) RewardImage->SetSprite(icon);
}

void TipsAd::PlayAd() {
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  if (!ads->GetVideo) {
    Help::SetBtnState(false, Adbtn ? &Adbtn->entity() : nullptr, GrayBtn.Get());
    // Any earlier wait is stopped first, so repeated presses do not leave several waits that would
    // each call WaitEnd.
    StopRoutine(videoWait_);
    engine::Ref<TipsAd> self = this;
    videoWait_ = StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([self] {
                                if (self) self->WaitEnd();
                              }));
    return;
  }
  engine::Ref<TipsAd> self = this;
  ads->ShowRewardedVideo(this, [self] {
    if (self) self->zhongjie();
  });
  CloseTip();
}

void TipsAd::CloseTip() {
  // Deactivating also ends a video wait still running on the window.
  entity().SetActive(false);
}

// The video is checked again before PlayAd is called; otherwise PlayAd would start another wait by
// itself. If there is still none, the window stays open and the player can press again.
void TipsAd::WaitEnd() {
  Help::SetBtnState(true, Adbtn ? &Adbtn->entity() : nullptr, GrayBtn.Get());
  ADMgr* ads = ADMgr::instance.Get();
  if (ads && ads->GetVideo) PlayAd();
}

// The kind is read when the reward arrives, not when the video starts. A kind outside these four
// broadcasts nothing.
void TipsAd::zhongjie() {
  switch (_tipType) {
    case TipsType::NoCoins:
      ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdToGetGole);
      break;
    case TipsType::NoDiamond:
      ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDiamond_Tips);
      break;
    case TipsType::NotEnoughRallyTimes:
      ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdGetRallyTimes);
      break;
    case TipsType::NotEnoughArenaTimes:
      ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdGetArenaTimes);
      break;
    default:
      break;
  }
}

// The four reward sprites are not listed as needed; only the controls and texts are.
void TipsAd::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("GrayBtn", GrayBtn);
  wiring.Need("Title", Title);
  wiring.Need("Reward", Reward);
  wiring.Need("RewardImage", RewardImage);
  wiring.Need("Adbtn", Adbtn);
  wiring.Need("closeBtn", closeBtn);
}
