/*
 * Runs the lucky wheel: it takes payment for a spin, draws the winning sector, turns the wheel to
 * it and hands out the prize. A press leads to Rotate directly for diamonds, or through WatchVideo
 * and its callback for a video spin. Rotate fixes the result before the turn begins; waitToRotate
 * plays the turn and then calls GetReward, which grants the prize and opens the pop-up. isRotate
 * is set for that whole time and blocks a second spin and Close. The video spins left and the
 * start of their time window are kept in SaveDataCom, where Refill and Update read them.
 */
#include "panels/RotateWheelPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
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
#include "panels/RotateWheelAnimator.h"

namespace {
constexpr float kPopSeconds = 0.1f;
constexpr float kSectorWidth = 56;
constexpr int kSpinFrames = 200;

void Boling(bool on) {
  if (ComposeGameController* c = ComposeGameController::Instance())
    if (engine::Entity* e = c->BolingbolingParticle.Get()) e->SetActive(on);
}

std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

RotateWheelPanel::RotateWheelPanel(const RotateWheelPanel& other)
    : PanelBase(other),
      Gray(other.Gray),
      Orange(other.Orange),
      btn_Close(other.btn_Close),
      btn_Get(other.btn_Get),
      btn_Free(other.btn_Free),
      btn_FreeGray(other.btn_FreeGray),
      Wheel(other.Wheel),
      RewardPanel(other.RewardPanel),
      textReward(other.textReward),
      btn_CloseReward(other.btn_CloseReward),
      btn_GeteReward(other.btn_GeteReward),
      rewardIconList(other.rewardIconList),
      minEuler(other.minEuler),
      FreeTimesInfo(other.FreeTimesInfo),
      lastTimes(other.lastTimes),
      lastTime(other.lastTime) {}

bool RotateWheelPanel::Open() const {
  const PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsOnStack(this);
}

void RotateWheelPanel::OnFirstFrame() { Init(); }

// Called from OnFirstFrame and OnEnter, whichever comes first; inited_ keeps the listener and the
// button handlers from being added twice.
void RotateWheelPanel::Init() {
  if (inited_) return;
  inited_ = true;
  if (ComposeGameController* c = ComposeGameController::Instance()) LuckyPool = c->LuckyWheelPool;
  // The event's bool arrives as IsAd, so broadcasting true starts a video spin and false a paid
  // one.
  ComEventCenter::AddListener<bool>(ComEventTypeEnum::RotateAdCallBack,
                                    CallBack<bool>(this, &RotateWheelPanel::Rotate));
  engine::Ref<RotateWheelPanel> self(this);
  auto press = [self](const engine::Ref<engine::Entity>& button, std::function<void(RotateWheelPanel&)> op) {
    UIEventListener::OnPress(button.Get(), [self, op] {
      if (RotateWheelPanel* p = self.Get()) op(*p);
    });
  };
  // A closed panel takes no input; the result pop-up's buttons work during a spin.
  press(btn_Close, [](RotateWheelPanel& p) {
    if (p.Open()) p.Close();
  });
  press(btn_Get, [](RotateWheelPanel& p) {
    if (p.Open()) p.Rotate(false);
  });
  press(btn_Free, [](RotateWheelPanel& p) {
    if (p.Open()) p.WatchVideo();
  });
  press(btn_CloseReward, [](RotateWheelPanel& p) { p.CloseRewardPanel(); });
  press(btn_GeteReward, [](RotateWheelPanel& p) { p.CloseRewardPanel(); });
  if (engine::Transform* wheel = Wheel.Get()) {
    int i = 0;
    for (engine::Transform* child : wheel->children()) {
      const CompoundInterface::LuckyWheelData* row = LuckyPool ? LuckyPool->Sector(i) : nullptr;
      if (!row) {
        engine::Log::Error("RotateWheelPanel: no wheel table row " + std::to_string(i));
        // The index moves on past a missing row, so the later children still get the row of their
        // own position.
        ++i;
        continue;
      }
      if (auto* text = child->entity().Get<engine::ui::Text>()) {
        text_Wheel.emplace_back(text);
        text->SetText(Localised(row->prize));
      }
      if (engine::Transform* label = child->Child("Text"))
        if (auto* text = label->entity().Get<engine::ui::Text>()) text->SetText(Localised(row->reward));
      ++i;
    }
  }
}

void RotateWheelPanel::OnDestroyed() {
  if (inited_)
    ComEventCenter::RemoveListener<bool>(ComEventTypeEnum::RotateAdCallBack,
                                         CallBack<bool>(this, &RotateWheelPanel::Rotate));
}

bool RotateWheelPanel::HaveOverLimitTime() const {
  const SaveDataCom& save = SaveDataCom::Instance();
  return engine::DateTime::Now() > save.LastRotateWheelTime.AddSeconds(kWindowHours * 3600);
}

void RotateWheelPanel::OnEnter() {
  Init();
  PanelBase::OnEnter();
  Refill();
  // The decoration's routines stopped when the panel last closed.
  if (auto* decoration = entity().GetInChildren<RotateWheelAnimator>(true)) decoration->Begin();
}

void RotateWheelPanel::Refill() {
  SaveDataCom& save = SaveDataCom::Instance();
  if (HaveOverLimitTime()) {
    siBeginCalculateTime = false;
    save.CurDayLastRotateWheelTimes = kVideoSpins;
  } else {
    siBeginCalculateTime = true;
  }
  if (engine::ui::Text* t = lastTime.Get()) t->SetText("08:00:00");
  ReFreshUIText();
  Help::SetBtnState(true, btn_Free.Get(), btn_FreeGray.Get());
  // Close switches the particle off but leaves the pop-up as it was, so a pop-up still showing
  // gets its particle back.
  if (engine::Entity* pop = RewardPanel.Get(); pop && pop->activeSelf()) Boling(true);
  if (engine::Entity* free = btn_Free.Get())
    if (auto* image = free->Get<engine::ui::Image>())
      image->SetSprite(save.CurDayLastRotateWheelTimes <= 0 ? Gray : Orange);
}

void RotateWheelPanel::OnExit() { PanelBase::OnExit(); }
void RotateWheelPanel::OnPause() { PanelBase::OnPause(); }
void RotateWheelPanel::OnResume() { PanelBase::OnResume(); }

void RotateWheelPanel::ReFreshUIText() {
  if (engine::ui::Text* t = lastTimes.Get())
    t->SetText("[" + std::to_string(SaveDataCom::Instance().CurDayLastRotateWheelTimes) + "/3]");
}

std::string RotateWheelPanel::Countdown(const engine::TimeSpan& left) {
  return TwoDigits(left.hours()) + ":" + TwoDigits(left.minutes()) + ":" + TwoDigits(left.seconds());
}

void RotateWheelPanel::Update() {
  // Only an open wheel counts down: a closed one is never brought back by its own clock.
  if (!siBeginCalculateTime || !Open()) return;
  const SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime end = save.LastRotateWheelTime.AddSeconds(kWindowHours * 3600);
  const engine::DateTime now = engine::DateTime::Now();
  if (now > end) {
    // Refill makes the same comparison again and, with the window over, resets the spins and
    // switches the countdown off.
    Refill();
    return;
  }
  timeSpan = end - now;
  leftTime = Countdown(timeSpan);
  if (engine::ui::Text* t = lastTime.Get()) t->SetText(leftTime);
}

void RotateWheelPanel::WatchVideo() {
  if (SaveDataCom::Instance().CurDayLastRotateWheelTimes <= 0) return;
  if (isRotate) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  // Without a loaded video the button is switched off while the wait from Help runs, and WaitEnd
  // then tries again. An earlier wait is stopped first, so that one retry at most is pending.
  if (!ads->GetVideo) {
    Help::SetBtnState(false, btn_Free.Get(), btn_FreeGray.Get());
    engine::Ref<RotateWheelPanel> self(this);
    StopRoutines("WaitToShowVideo");
    StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([self] {
                   if (RotateWheelPanel* p = self.Get()) p->WaitEnd();
                 }));
    return;
  }
  engine::Ref<RotateWheelPanel> self(this);
  ads->ShowRewardedVideo(this, [self] {
    if (RotateWheelPanel* p = self.Get()) p->zhongjie();
  });
}

void RotateWheelPanel::zhongjie() { Rotate(true); }

void RotateWheelPanel::WaitEnd() {
  Help::SetBtnState(true, btn_Free.Get(), btn_FreeGray.Get());
  // The retry happens only with a video at hand, so a failed wait ends here instead of starting
  // the next one.
  if (ADMgr* ads = ADMgr::instance.Get(); ads && ads->GetVideo) WatchVideo();
}

// Walks the running total of the weights until it reaches the draw. With weights 30, 20 and 50, a
// draw of 31 passes the first total of 30 and stops at the second, 50, which is sector 1; a row of
// weight 0 is never picked by a draw of 1 or more. If the weights add up to less than the draw,
// the previous sector is returned.
int RotateWheelPanel::DrawSector(const CompoundInterface::LuckyWheelPool& pool, int draw, int previous) {
  int total = 0;
  const int rows = std::min<int>(kSectors, static_cast<int>(pool.luckyWheelDatas.size()));
  for (int i = 0; i < rows; ++i) {
    total += pool.luckyWheelDatas[static_cast<size_t>(i)].probability;
    if (draw <= total) return i;
  }
  return previous;
}

void RotateWheelPanel::Rotate(bool IsAd) {
  if (isRotate) return;
  SaveDataCom& save = SaveDataCom::Instance();
  if (IsAd) {
    siBeginCalculateTime = true;
    save.CurDayLastRotateWheelTimes = std::max(save.CurDayLastRotateWheelTimes - 1, 0);
    const engine::DateTime now = engine::DateTime::Now();
    // A count of 2 after the decrease marks the first spin of a full set of 3, which opens the
    // time window; the spins from 2 to 1 and from 1 to 0 leave it alone. A stored time in the
    // future is not moved back.
    if (save.CurDayLastRotateWheelTimes == 2 && now > save.LastRotateWheelTime) save.LastRotateWheelTime = now;
    ReFreshUIText();
  } else {
    // Too few diamonds end the call before isRotate is set, so the panel stays usable and nothing
    // is charged.
    if (save.DiamondNum < kSpinPrice) {
      if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
      return;
    }
    if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(-kSpinPrice);
  }
  isRotate = true;
  spun_ = 0;
  if (engine::Transform* wheel = Wheel.Get()) wheel->SetLocalEulerAngles({0, 0, 0});
  engine::GameLog::Error("wheel angles 0, 0, 0");
  getRan = engine::Random::Range(1, 101);
  totalAdd = 0;
  if (LuckyPool) whtchReward = DrawSector(*LuckyPool, getRan, whtchReward);
  const float m = minEuler[static_cast<size_t>(std::clamp(whtchReward, 0, kSectors - 1))];
  const float r = engine::Random::Range(m, m + kSectorWidth);
  engine::GameLog::Error(std::to_string(whtchReward) + "   " + std::to_string(r));
  // First step of a slowing turn whose steps add up to r plus four full turns. For r = 56: 1496 *
  // 2 / 200 = 14.96 degrees, falling evenly to zero, so 200 steps of 7.48 on average give 1496.
  TotalZEuler = (r + 1440) * 2 / kSpinFrames;
  ComAudio::Play(AudioType::Rotate);
  StartRoutine("waitToRotate", [this] { return waitToRotate(); });
}

engine::Routine RotateWheelPanel::waitToRotate() {
  // Worked out once, before the loop shrinks TotalZEuler. Dividing by 199 brings the step to zero
  // at the end of the spin, whose length is counted in frames, not seconds.
  const float d = TotalZEuler / (kSpinFrames - 1);
  while (true) {
    spun_ += TotalZEuler;
    if (engine::Transform* wheel = Wheel.Get()) wheel->SetLocalEulerAngles({0, 0, spun_});
    TotalZEuler -= d;
    if (TotalZEuler <= 0) {
      GetReward();
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}

void RotateWheelPanel::GetReward() {
  // Cleared before the switch, so that even the branch without a reward frees the wheel for the
  // next spin.
  isRotate = false;
  if (lastOpen >= 0 && lastOpen < static_cast<int>(rewardIconList.size()))
    if (engine::ui::Image* icon = rewardIconList[static_cast<size_t>(lastOpen)].Get()) icon->entity().SetActive(false);
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* c = ComposeGameController::Instance();
  const double revenue = c ? c->FreshRevenue() : 0;
  // The sector number alone decides the prize; the table row supplies the odds and the texts.
  // Reordering the table therefore needs the same change here.
  switch (whtchReward) {
    case 0:
      save.LastSpeedTime += 150;
      if (c) {
        c->ChangeSpeed(2);
        c->StartSpeedTime();
      }
      ComEventCenter::Broadcast<>(ComEventTypeEnum::FreshSpeedTime);
      break;
    case 1:
      ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, revenue * 14400);
      break;
    case 2:
      save.NeedSendGunNum += 4;
      if (c) c->Add4Guns(3);
      break;
    case 3:
      ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 20, 0.0);
      break;
    case 4:
      save.LastIncomeTime += 60;
      // The time adds up with each win, the bonus does not: two wins before the flag is cleared
      // add 120 to LastIncomeTime but 4 to income.
      if (!save.isInWheelIncome) {
        save.isInWheelIncome = true;
        save.income += 4;
      }
      if (c) c->StartIncomeTime();
      ComEventCenter::Broadcast<>(ComEventTypeEnum::FreshIncome);
      ComEventCenter::Broadcast<>(ComEventTypeEnum::FreshRevenue);
      break;
    case 5:
      // Six times the amount of sector 1: a revenue of 10 gives 864000 here and 144000 there.
      ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, revenue * 14400 * 6);
      break;
    default:
      engine::Log::Error("RotateWheelPanel: sector " + std::to_string(whtchReward) + " has no reward");
      return;
  }
  lastOpen = whtchReward;
  ComAudio::Play(AudioType::Medal);
  const CompoundInterface::LuckyWheelData* row = LuckyPool ? LuckyPool->Sector(lastOpen) : nullptr;
  if (engine::ui::Text* t = textReward.Get()) t->SetText(row ? Localised(row->prize) : std::string());
  if (lastOpen < static_cast<int>(rewardIconList.size()))
    if (engine::ui::Image* icon = rewardIconList[static_cast<size_t>(lastOpen)].Get()) icon->entity().SetActive(true);
  OpenRewardPanel();
}

void RotateWheelPanel::OpenRewardPanel() {
  ComAudio::Play(AudioType::Click);
  engine::Entity* pop = RewardPanel.Get();
  if (!pop) return;
  // Scaled to nothing before it is shown, so it does not flash at full size; the particle waits
  // for the end of the growth.
  pop->transform().SetLocalScale({0, 0, 0});
  pop->SetActive(true);
  engine::tween::Scale(pop->transform(), 1.0f, kPopSeconds).WhenDone([] { Boling(true); });
}

// Both pop-up buttons end here and only dismiss it, as GetReward has already granted the prize.
void RotateWheelPanel::CloseRewardPanel() {
  ComAudio::Play(AudioType::Click);
  Boling(false);
  engine::Entity* pop = RewardPanel.Get();
  if (!pop) return;
  engine::Ref<engine::Entity> held(pop);
  engine::tween::Scale(pop->transform(), 0.0f, kPopSeconds).WhenDone([held] {
    if (engine::Entity* e = held.Get()) e->SetActive(false);
  });
}

void RotateWheelPanel::Close() {
  // isRotate is cleared in GetReward, so a close that stopped the spin's routine would lose the
  // prize and leave the wheel blocked.
  if (isRotate) return;
  Boling(false);
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::Instance()) panels->ClosePanel(this);
}
