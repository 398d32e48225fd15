/*
 * Pays one sign-in reward a calendar day from a repeating cycle and draws that cycle. Init builds
 * the day items once; each opening works out again whether today is still open and redraws the
 * marks. SignIn goes straight to Take with a factor of 1, while Double goes through a video whose
 * reward reaches Take by CallBack with a factor of 2. Take checks the date again before it pays,
 * and the save holds the position and date; CanSignIn is only the cached answer for the buttons.
 */
#include "panels/SignInPanel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "panels/PanelText.h"
#include "panels/PanelVideo.h"

namespace {

engine::Entity* EntityOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->entity() : nullptr; }

void Show(engine::Entity* e, bool on) {
  if (e) e->SetActive(on);
}

void SetText(engine::Transform& item, const char* child, const std::string& text) {
  if (engine::Transform* t = item.Child(child))
    if (auto* label = t->entity().Get<engine::ui::Text>()) label->SetText(text);
}

}  // namespace

// The day items and `listening_` keep their defaults: with the original's items a copy would draw
// on the original's days, and with its flag it would remove a listener it never added.
SignInPanel::SignInPanel(const SignInPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_SignIn(other.btn_SignIn),
      btn_Double(other.btn_Double),
      btn_DoubleGray(other.btn_DoubleGray),
      text_Welcome(other.text_Welcome),
      SignInPool(other.SignInPool) {}

bool SignInPanel::IsNewDay(const engine::DateTime& now, const engine::DateTime& last) {
  return ComposeUIManager::IsLaterDay(now, last);
}

// Without a pool this is 0, so DayIndex gives 0 as well and BuildDays hides the template's days.
int SignInPanel::DayCount() const { return signinpool ? static_cast<int>(signinpool->signInDatas.size()) : 0; }

int SignInPanel::DayIndex() const {
  const int times = SaveDataCom::Instance().SignInTimes;
  // With 7 days, a saved 6 gives 6, while 7 or -1 gives 0. An empty pool also gives 0, so the
  // result alone does not prove that a row exists.
  return times >= 0 && times < DayCount() ? times : 0;
}

void SignInPanel::OnFirstFrame() { Init(); }

void SignInPanel::Init() {
  if (inited_) return;
  inited_ = true;
  // The pool must be known before BuildDays below, which takes the number of days and the rewards
  // from it.
  if (ComposeGameController* c = ComposeGameController::Instance()) signinpool = c->SignInPool;
  if (!signinpool) engine::Log::Error("SignInPanel: no sign-in pool");
  PressWhileOpen(btn_Close, &SignInPanel::Close);
  PressWhileOpen(btn_SignIn, &SignInPanel::SignIn);
  PressWhileOpen(btn_Double, &SignInPanel::Double);
  // The leading `::` names the global template; inside this class plain CallBack means the method.
  ComEventCenter::AddListener<>(ComEventTypeEnum::SignInAdCallBack, ::CallBack<>(this, &SignInPanel::CallBack));
  listening_ = true;
  BuildDays();
}

void SignInPanel::OnDestroyed() {
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::SignInAdCallBack, ::CallBack<>(this, &SignInPanel::CallBack));
  listening_ = false;
}

void SignInPanel::BuildDays() {
  ComputeTime();
  // The fill below appends its items, so the list has to start empty for index k to mean day k +
  // 1.
  SignInItem.clear();
  engine::Entity* pool = SignInPool.Get();
  if (!pool) return;
  // As many day items as the pool has days: the first is copied when the template has too few.
  const int days = DayCount();
  Help::FillGrid(&pool->transform(), days, [this](engine::Entity* cell, int, int k, bool, const std::any&) {
    engine::Transform& item = cell->transform();
    // One name a day, so each can be told apart (the template has one day, copied for the rest).
    cell->SetName("Day" + std::to_string(k + 1));
    SignInItem.emplace_back(&item);
    SetText(item, "DayText", Help::Format(PanelText::Of("dayNum"), std::to_string(k + 1)));
    SetText(item, "DiamondText", "x" + std::to_string(signinpool->signInDatas[static_cast<size_t>(k)].rewarddiamond));
  });
  // With no days to fill, the template's own children are hidden so that no sample day shows.
  if (days == 0)
    for (engine::Transform* child : pool->transform().children()) child->entity().SetActive(false);
  ShowMarks();
}

void SignInPanel::ShowMarks() const {
  // With `next` at 2 the third day is framed and the first two are covered. Once the last day is
  // taken `next` is 0 again, and the next redraw clears the covers.
  const int next = DayIndex();
  for (int k = 0; k < static_cast<int>(SignInItem.size()); ++k) {
    ShowMark(k, "Kuang", k == next);
    ShowMark(k, "Mask", k < next);
  }
}

void SignInPanel::ShowMark(int day, const char* mark, bool on) const {
  if (day < 0 || day >= static_cast<int>(SignInItem.size())) return;
  if (engine::Transform* item = SignInItem[static_cast<size_t>(day)].Get())
    if (engine::Transform* t = item->Child(mark)) t->entity().SetActive(on);
}

void SignInPanel::ComputeTime() {
  const bool done = !IsNewDay(engine::DateTime::Now(), SaveDataCom::Instance().LastSignInDay);
  CanSignIn = !done;
  Show(text_Welcome ? &text_Welcome->entity() : nullptr, done);
  if (done) {
    Show(EntityOf(btn_SignIn), false);
    Show(EntityOf(btn_Double), false);
    Show(btn_DoubleGray.Get(), false);
  } else {
    Help::SetBtnState(true, EntityOf(btn_Double), btn_DoubleGray.Get());
  }
}

void SignInPanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons and days are made here already.
  Init();
  PanelBase::OnEnter();
  ComputeTime();
  // ComputeTime hides this button on a day already taken but does not show it again, so a panel
  // reopened on a later day depends on this line.
  if (CanSignIn) Show(EntityOf(btn_SignIn), true);
  // The frame and covers follow the cycle as it is now, also when a day passed since the last opening.
  ShowMarks();
}

void SignInPanel::OnPause() { PanelBase::OnPause(); }

void SignInPanel::OnResume() { PanelBase::OnResume(); }

void SignInPanel::OnExit() {
  PanelBase::OnExit();
  // Ends a running wait, so that WaitEnd cannot offer a video from a closed panel.
  StopRoutine(videoWait_);
  videoWait_ = {};
}

void SignInPanel::SignIn() {
  if (!CanSignIn) return;
  Take(1);
}

void SignInPanel::Double() {
  if (!CanSignIn) return;
  PanelVideo::Offer(*this, EntityOf(btn_Double), btn_DoubleGray.Get(), videoWait_, &SignInPanel::CallBack,
                    &SignInPanel::WaitEnd);
}

void SignInPanel::WaitEnd() {
  // The old handle is cleared before Double, which hands `videoWait_` on to a new offer.
  videoWait_ = {};
  Help::SetBtnState(true, EntityOf(btn_Double), btn_DoubleGray.Get());
  if (PanelVideo::Ready()) Double();
}

// Both the SignInAdCallBack event and the offer in Double can lead here; the date check in Take
// lets only the first of them pay.
void SignInPanel::CallBack() { Take(2); }

void SignInPanel::Take(int times) {
  SaveDataCom& save = SaveDataCom::Instance();
  // One reading of the clock serves both the check and the saved date, so midnight cannot fall
  // between them.
  const engine::DateTime now = engine::DateTime::Now();
  // One sign-in a calendar day, plain or doubled: a second tap or a late video pays nothing.
  if (!IsNewDay(now, save.LastSignInDay)) {
    engine::Log::Info("SignInPanel: today's sign-in was taken already");
    return;
  }
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  const int day = DayIndex();
  const CompoundInterface::SignInData* row = signinpool ? signinpool->ForSignInTimes(day) : nullptr;
  // This return comes before the date is saved, so a missing row does not use up the day.
  if (!row) {
    engine::Log::Error("SignInPanel: the sign-in pool has no days");
    return;
  }
  // Saved ahead of the broadcasts: anything they set off that comes back to Take finds today
  // already taken.
  save.LastSignInDay = now;
  ShowMark(day, "Mask", true);
  // Widened before multiplying: 2,000,000,000 doubled is 4,000,000,000, which an int cannot hold,
  // and the clamp below then cuts it to INT_MAX. A negative reward becomes 0.
  const long long diamonds = static_cast<long long>(row->rewarddiamond) * times;
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel,
                                         static_cast<int>(std::clamp<long long>(diamonds, 0, INT_MAX)), 0);
  // In a cycle of 7, day 5 leads to 6 and day 6 back to 0. Counting from `day` rather than the
  // saved number also replaces a saved number that was out of range.
  save.SignInTimes = day + 1 < DayCount() ? day + 1 : 0;
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  ComAudio::Play(AudioType::Medal);
  ComputeTime();
}

void SignInPanel::Close() {
  ComAudio::Play(AudioType::Medal);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void SignInPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_SignIn", btn_SignIn);
  wiring.Need("btn_Double", btn_Double);
  wiring.Need("btn_DoubleGray", btn_DoubleGray);
  wiring.Need("text_Welcome", text_Welcome);
  wiring.Need("SignInPool", SignInPool);
}
