/*
 * Turns saved video counts into VIP levels and shows the result. CheckElevateVIP spends videos on
 * one level and gathers its diamonds in _DiamondGet; InitValue then pays them in one sum and
 * redraws the texts and the bar, so it has to follow the level checks. Opening the panel, a
 * rewarded video and the FreshVIP event all go through this pair, with SaveDataCom holding the
 * level and the count between them.
 */
#include "panels/VIPPanel.h"

#include <algorithm>
#include <climits>

#include "engine/core/Wiring.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "panels/PanelText.h"
#include "panels/PanelVideo.h"

namespace {

engine::Entity* EntityOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->entity() : nullptr; }

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

std::string Percent(long long value) { return Help::Format("+{0}%", std::to_string(value)); }

}  // namespace

// inited_ and listening_ start false, so a copy binds its own buttons and adds its own listener.
VIPPanel::VIPPanel(const VIPPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_AD(other.btn_AD),
      greyBtn(other.greyBtn),
      text_CurrentLv(other.text_CurrentLv),
      text_NextLv(other.text_NextLv),
      text_GoldRace(other.text_GoldRace),
      text_GoldRaceNext(other.text_GoldRaceNext),
      text_OfflineTime(other.text_OfflineTime),
      text_OfflineTimeNext(other.text_OfflineTimeNext),
      text_DiamondCount(other.text_DiamondCount),
      text_Process(other.text_Process),
      text_RestProcess(other.text_RestProcess),
      slider_Process(other.slider_Process) {}

// Without a game manager or its configuration the callers get a default-built Configuration
// instead of a null to test.
Configuration VIPPanel::Config() {
  GameManager* gm = GameManager::instance.Get();
  return gm && gm->Config ? *gm->Config : Configuration{};
}

long long VIPPanel::Level() { return std::max(0, SaveDataCom::Instance().VIPLevel); }

long long VIPPanel::Videos() { return std::max(0, SaveDataCom::Instance().RewardAdTimes); }

std::string VIPPanel::OfflineMinutes(long long minutes) { return std::to_string(minutes) + PanelText::Of("minute"); }

void VIPPanel::OnFirstFrame() { Init(); }

void VIPPanel::Init() {
  // OnEnter and OnFirstFrame both come here; the flag keeps the second call from binding the
  // buttons and adding the listener twice.
  if (inited_) return;
  inited_ = true;
  PressWhileOpen(btn_Close, &VIPPanel::Close);
  PressWhileOpen(btn_AD, &VIPPanel::Get);
  ComEventCenter::AddListener<>(ComEventTypeEnum::FreshVIP, CallBack<>(this, &VIPPanel::FreshVIP));
  listening_ = true;
}

void VIPPanel::OnDestroyed() {
  if (listening_) ComEventCenter::RemoveListener<>(ComEventTypeEnum::FreshVIP, CallBack<>(this, &VIPPanel::FreshVIP));
  listening_ = false;
}

void VIPPanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons are bound here already.
  Init();
  PanelBase::OnEnter();
  _DiamondGet = 0;
  // OnExit stops a wait without going through WaitEnd, so the button is put back to its usable
  // state here.
  Help::SetBtnState(true, EntityOf(btn_AD), greyBtn.Get());
  // Each level-up spends at least 2 videos, so the loop ends. From level 0 with 5 videos it pays
  // 2, then 3, and stops at level 2 with 0 videos and 4 + 8 = 12 diamonds to pay.
  while (CheckElevateVIP()) {
  }
  InitValue();
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
}

void VIPPanel::OnPause() { PanelBase::OnPause(); }

void VIPPanel::OnResume() { PanelBase::OnResume(); }

void VIPPanel::OnExit() {
  PanelBase::OnExit();
  StopRoutine(_WaitAd);
  _WaitAd = {};
}

// False means that nothing was changed. The cost comes from the level before the rise, the
// diamonds from the level reached.
bool VIPPanel::CheckElevateVIP() {
  const long long v = Level(), cost = v + 2;
  if (Videos() < cost) return false;
  SaveDataCom& save = SaveDataCom::Instance();
  // Videos() >= v + 2 and Videos() <= INT_MAX keep both results inside an int.
  save.RewardAdTimes = static_cast<int>(Videos() - cost);
  save.VIPLevel = static_cast<int>(v + 1);
  save.income += Config().VIP_Gold;
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshIncome);
  _DiamondGet += kDiamondsPerLevel * (v + 1);
  return true;
}

void VIPPanel::InitValue() {
  if (_DiamondGet != 0) {
    // The event carries an int, so the 64-bit sum is clamped to that range first.
    const int diamonds = static_cast<int>(std::clamp<long long>(_DiamondGet, 0, INT_MAX));
    // Cleared before the broadcast, so an InitValue reached from a listener cannot pay the same
    // diamonds again.
    _DiamondGet = 0;
    ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamonds, 0);
  }
  const Configuration config = Config();
  const long long v = Level(), r = Videos(), offline = config.VIP_Offline;
  SetText(text_GoldRace, Percent(kGoldPercentPerLevel * v));
  SetText(text_OfflineTime, OfflineMinutes(offline * v + kBaseOfflineMinutes));
  SetText(text_CurrentLv, std::to_string(v));
  engine::ui::Slider* bar = slider_Process.Get();
  // From MaxVIP on there is no next level to show: its texts are blanked or dashed and the bar
  // stands full.
  if (v >= config.MaxVIP) {
    SetText(text_NextLv, "∞");
    SetText(text_GoldRaceNext, "");
    SetText(text_OfflineTimeNext, "");
    SetText(text_DiamondCount, "--");
    if (bar) bar->SetValue(1);
    SetText(text_Process, "-/-");
    SetText(text_RestProcess, "");
    return;
  }
  const std::string next = PanelText::Of("nextVIP");
  SetText(text_NextLv, std::to_string(v + 1));
  SetText(text_GoldRaceNext, next + Percent(kGoldPercentPerLevel * (v + 1)));
  SetText(text_OfflineTimeNext, next + OfflineMinutes(offline * (v + 1) + kBaseOfflineMinutes));
  SetText(text_DiamondCount, std::to_string(kDiamondsPerLevel * (v + 1)));
  // Divided as doubles, since whole-number division would give 0 until the level is paid for. At
  // level 3 with 2 videos the bar stands at 0.4, the text reads 2/5 and 3 videos remain.
  if (bar) bar->SetValue(static_cast<float>(static_cast<double>(r) / static_cast<double>(v + 2)));
  SetText(text_Process, std::to_string(r) + "/" + std::to_string(v + 2));
  SetText(text_RestProcess, Help::Format(PanelText::Of("WatchMore"), std::to_string(v + 2 - r)));
}

// Hands over both continuations: zhongjie for the reward and WaitEnd for the end of the wait kept
// in _WaitAd.
void VIPPanel::Get() {
  PanelVideo::Offer(*this, EntityOf(btn_AD), greyBtn.Get(), _WaitAd, &VIPPanel::zhongjie, &VIPPanel::WaitEnd);
}

void VIPPanel::zhongjie() {
  SaveDataCom& save = SaveDataCom::Instance();
  // The sum is made in 64 bits and capped, so a count already at INT_MAX stays there instead of
  // overflowing.
  save.RewardAdTimes = static_cast<int>(std::min<long long>(Videos() + 1, INT_MAX));
  CheckElevateVIP();
  InitValue();
}

void VIPPanel::WaitEnd() {
  _WaitAd = {};
  Help::SetBtnState(true, EntityOf(btn_AD), greyBtn.Get());
  // A video that is ready by the end of the wait is offered at once, without another press.
  if (PanelVideo::Ready()) Get();
}

// Makes at most one level-up per event, and redraws even when none was paid for.
void VIPPanel::FreshVIP() {
  CheckElevateVIP();
  InitValue();
}

void VIPPanel::Close() {
  StopRoutine(_WaitAd);
  _WaitAd = {};
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

// Names the same references that the copy constructor carries over; a new one belongs in both
// lists.
void VIPPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_AD", btn_AD);
  wiring.Need("greyBtn", greyBtn);
  wiring.Need("text_CurrentLv", text_CurrentLv);
  wiring.Need("text_NextLv", text_NextLv);
  wiring.Need("text_GoldRace", text_GoldRace);
  wiring.Need("text_GoldRaceNext", text_GoldRaceNext);
  wiring.Need("text_OfflineTime", text_OfflineTime);
  wiring.Need("text_OfflineTimeNext", text_OfflineTimeNext);
  wiring.Need("text_DiamondCount", text_DiamondCount);
  wiring.Need("slider_Process", slider_Process);
  wiring.Need("text_Process", text_Process);
  wiring.Need("text_RestProcess", text_RestProcess);
}
