// The limited-time gift: a button that would come for 30 s, pay a video's reward (an hour of
// income, or four guns), leave and come back a minute later. As shipped it is dormant: the start
// hides the button and the two routines that would bring it end at their first step.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/ADMgr.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"

namespace {
constexpr float kScaleTime = 0.3f;

// Scaling and hiding act on the holder, while the click is bound on btn_GiftLimitTime.
engine::Entity* Button(const engine::Ref<engine::Transform>& holder) {
  return holder ? &holder->entity() : nullptr;
}
}  // namespace

// Call it once: each call adds another click listener, and one press would then ask for several
// videos. The hiding comes before the null test, so the holder disappears even when the button
// reference is empty.
void ComposeUIManager::InitLimitGift() {
  HideLimitGift();
  engine::Entity* button = btn_GiftLimitTime.Get();
  if (!button) return;
  auto* click = button->Get<engine::ui::Button>();
  if (!click) click = button->Add<engine::ui::Button>();
  engine::Ref<ComposeUIManager> self(this);
  click->onClick().Add([self] {
    if (ComposeUIManager* home = self.Get()) home->ClickLimitGift();
  });
  StartRoutine([this] { return ShowLimitGift(true); });
  StartRoutine([this] { return CheckIsMoney(); });
}

void ComposeUIManager::HideLimitGift() {
  if (engine::Entity* button = Button(giftLimitBtnTrans)) {
    button->transform().SetLocalScale({0, 0, 0});
    button->SetActive(false);
  }
}

// For example 29.5 gives "00:29:50" and 7.25 gives "00:07:25". Negative input is clamped and reads
// "00:00:00".
std::string ComposeUIManager::LimitTimeText(float seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::max(0.0f, seconds));
  std::string text = buffer;
  // A C locale with another decimal mark has no '.' here, and the text then keeps that mark.
  if (const size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ':';
  return (seconds < 10 ? "00:0" : "00:") + text;
}

engine::Routine ComposeUIManager::ShowLimitGift(bool /*money*/) {
  // As shipped the routine ends here; OutLimitBox and OpenMoney are what it would start.
  co_return;
}

engine::Routine ComposeUIManager::CheckIsMoney() {
  // As shipped the once-a-second coin check ends at its first step too.
  co_return;
}

// The money icon needs both isMoney and at least one offer left today. isOpenGiftBox remembers the
// choice, and GiveLimitGift and UnShowLimitGift act on it later, so the reward matches the icon
// that was shown.
void ComposeUIManager::SetLimitGiftIcon() {
  const bool gift = SaveDataCom::Instance().CurDayLastLimitCoinTimes <= 0 || !isMoney;
  Show(giftIcon, gift);
  Show(moneyIcon, !gift);
  isOpenGiftBox = gift;
}

void ComposeUIManager::OutLimitBox() {
  engine::Entity* button = Button(giftLimitBtnTrans);
  if (!button) return;
  Show(limitComeParticle, true);
  // UnShowLimitGift leaves this particle on, so it is switched off for the new arrival.
  Show(limieGoParticle, false);
  SetLimitGiftIcon();
  button->SetActive(true);
  // Starting from zero makes the button grow in fully even when it was still visible.
  button->transform().SetLocalScale({0, 0, 0});
  engine::tween::Scale(button->transform(), 1.0f, kScaleTime);
  // A stay still running would end on its own earlier schedule and send the button away too soon.
  StopRoutines(kRoutineLimitLeave);
  StartRoutine(kRoutineLimitLeave, [this] { return WaitHalfMinitusToUnActive(); });
}

// Counts in a local, so unActiveLeftTime keeps its value for the next stay. The last step can take
// left below zero, which LimitTimeText shows as zero.
engine::Routine ComposeUIManager::WaitHalfMinitusToUnActive() {
  for (float left = unActiveLeftTime; left > 0;) {
    co_await engine::Wait::FixedStep{};
    left -= engine::Time::fixedStep();
    tempTime = LimitTimeText(left);
    SetText(limitTimeText, tempTime);
  }
  // UnShowLimitGift stops the routines named kRoutineLimitLeave, which is this routine's own name,
  // so the call stays last with nothing after it.
  UnShowLimitGift();
}

// Reached when the stay runs out and when the reward is given. Stopping the countdown first keeps
// an early reward from being followed by a second leaving.
void ComposeUIManager::UnShowLimitGift() {
  StopRoutines(kRoutineLimitLeave);
  // Only the money offer cools. With the default times the cooling ends after 20 s, well before
  // the 60 s return that starts in the same call.
  if (!isOpenGiftBox) StartRoutine(kRoutineLimitCooling, [this] { return WaitSomeTimeToOpenMoney(); });
  Show(limieGoParticle, true);
  if (engine::Entity* button = Button(giftLimitBtnTrans)) {
    engine::Ref<ComposeUIManager> self(this);
    // The holder is deactivated only when the tween ends; doing it at once would cut off the
    // shrinking.
    engine::tween::Scale(button->transform(), 0.0f, kScaleTime).WhenDone([self] {
      if (ComposeUIManager* home = self.Get()) home->HideLimitGift();
    });
  }
  // Keeps a single return pending, however often the button is sent away.
  StopRoutines(kRoutineLimitReturn);
  StartRoutine(kRoutineLimitReturn, [this] { return WaitOneMinitusToActive(); });
}

engine::Routine ComposeUIManager::WaitSomeTimeToOpenMoney() {
  isCoolingMoney = true;
  for (float left = moneyCoolingTime; left > 0; left -= engine::Time::fixedStep()) co_await engine::Wait::FixedStep{};
  isCoolingMoney = false;
}

engine::Routine ComposeUIManager::WaitOneMinitusToActive() {
  for (int i = 0; i < activeLeftTime; ++i) co_await engine::Wait::Seconds(1);
  StartRoutine([this] { return ShowLimitGift(false); });
}

// The reward hangs on the video's callback alone. Without an ad manager the click does nothing and
// the stay goes on counting.
void ComposeUIManager::ClickLimitGift() {
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  engine::Ref<ComposeUIManager> self(this);
  ads->ShowRewardedVideo(this, [self] {
    if (ComposeUIManager* home = self.Get()) home->GiveLimitGift();
  });
}

void ComposeUIManager::GiveLimitGift() {
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  if (!isOpenGiftBox) {
    // TotalMoney counts as income per second: 50 a second pays 50 * 3600 = 180000 coins.
    ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0,
                                           controller ? controller->TotalMoney * 3600 : 0);
    save.CurDayLastLimitCoinTimes -= 1;
  } else {
    // The four guns are entered in the save before the controller is called, so the count stays
    // recorded without a controller.
    save.NeedSendGunNum += 4;
    if (controller) controller->Add4Guns(1);
  }
  StopRoutines(kRoutineLimitLeave);
  UnShowLimitGift();
}

engine::Routine ComposeUIManager::ArenaCountDown() {
  co_await engine::Wait::Seconds(1);
  SetArenaBtnText();
}

void ComposeUIManager::SetButtonBuy(int num) {
  engine::Entity* buy = btn_Buy.Get();
  if (auto* canvas = buy ? buy->Get<engine::ui::Canvas>() : nullptr) canvas->SetSortOrder(num);
}

void ComposeUIManager::ChangeAddContent() {}
