#include "foundation/TiliManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "foundation/ADMgr.h"

namespace {

// The meter whose offer holds the game paused; reads null once that meter is gone, so a
// destroyed meter never keeps the pause.
engine::Ref<TiliManager>& PauseHolder() {
  static engine::Ref<TiliManager> holder;
  return holder;
}

// Without the platform (a bare tool run, a test world) the stamina lives in memory only, for as
// long as the runtime does: a token kept by a do-nothing system of the runtime tells when it went.
int& MemoryTili() {
  static int value = TiliManager::kMaxTili;
  static std::weak_ptr<int> runtimeToken;
  if (runtimeToken.expired() && engine::Runtime::Exists()) {
    auto token = std::make_shared<int>(0);
    runtimeToken = token;
    engine::Runtime::Get().AddSystem(engine::FramePhase::EndOfFrame, 1000, [token] {});
    value = TiliManager::kMaxTili;
  }
  return value;
}

engine::Preferences* Prefs() { return engine::Platform::Started() ? &engine::Platform::Get().preferences() : nullptr; }

}  // namespace

TiliManager::TiliManager(const TiliManager& other)
    : engine::Component(other),
      leftTime_text(other.leftTime_text),
      tempTime(other.tempTime),
      jishi(other.jishi),
      recordTime(other.recordTime),
      tiliSlider(other.tiliSlider),
      tiliValue(other.tiliValue),
      watchrvpanel(other.watchrvpanel),
      rvpanelClose_btn(other.rvpanelClose_btn),
      watchRv_btn(other.watchRv_btn),
      showTimer(other.showTimer),
      startTimer(other.startTimer),
      span(other.span) {}

int TiliManager::tili() {
  // The preferences are a plain file: an edited value is held to what the meter can count with.
  const int stored = Prefs() ? Prefs()->GetInt(kTiliKey, kMaxTili) : MemoryTili();
  return std::clamp(stored, 0, kTiliCeiling);
}

void TiliManager::SetTili(int value) {
  value = std::clamp(value, 0, kTiliCeiling);
  if (engine::Preferences* p = Prefs())
    p->SetInt(kTiliKey, value);
  else
    MemoryTili() = value;
}

TiliManager* TiliManager::Find() { return engine::FindFirst<TiliManager>(); }

void TiliManager::RequestTimeScale(float scale) {
  if (TiliManager* holder = PauseHolder().Get(); holder && holder->pausing_) {
    holder->resumeScale_ = scale;
    return;
  }
  engine::Time::SetTimeScale(scale);
}

bool TiliManager::PauseHeld() {
  TiliManager* holder = PauseHolder().Get();
  return holder && holder->pausing_;
}

std::string TiliManager::CountdownText(int stamina, float countedSeconds) {
  const int missing = kMaxTili - std::clamp(stamina, 0, kMaxTili);
  double remaining = static_cast<double>(missing) * kSecondsPerPoint - countedSeconds;
  if (!(remaining > 0)) remaining = 0;
  // Whole seconds, cut; the hours run on past a day (an empty meter is 25 h from full).
  const long long left = static_cast<long long>(remaining);
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
  return text;
}

void TiliManager::OnFirstFrame() {
  engine::Transform& self = transform();
  if (!leftTime_text)
    if (engine::Transform* t = self.Child("tiliSlider/Text")) leftTime_text = t->entity().Get<engine::ui::Text>();
  if (!tiliSlider)
    if (engine::Transform* t = self.Child("tiliSlider")) tiliSlider = &t->entity();
  if (!tiliValue && tiliSlider)
    if (engine::Transform* t = tiliSlider->transform().Child("value")) tiliValue = t->entity().Get<engine::ui::Image>();
  if (!watchrvpanel)
    if (engine::Transform* t = self.Child("rvgettitli")) watchrvpanel = &t->entity();
  if (watchrvpanel) {
    if (engine::Transform* t = watchrvpanel->transform().Child("close"))
      rvpanelClose_btn = t->entity().Get<engine::ui::Button>();
    if (engine::Transform* t = watchrvpanel->transform().Child("watch rv"))
      watchRv_btn = t->entity().Get<engine::ui::Button>();
  }
  if (engine::Preferences* p = Prefs()) tempTime = std::clamp(p->GetFloat(kTempTimeKey, 0.0f), 0.0f, kSecondsPerPoint);
  if (!bound_) {
    bound_ = true;
    engine::Ref<TiliManager> self_ref = this;
    if (rvpanelClose_btn)
      rvpanelClose_btn->onClick().Add([self_ref] {
        if (TiliManager* m = self_ref.Get()) m->CloseOffer();
      });
    if (watchRv_btn)
      watchRv_btn->onClick().Add([self_ref] {
        if (TiliManager* m = self_ref.Get()) m->WatchOffer();
      });
  }
  Repeat(1.0f, 10.0f, [this] { SaveTime(); });
}

void TiliManager::Update() {
  const float dt = engine::Time::delta();
  int stamina = tili();
  if (stamina < kMaxTili) {
    tempTime += dt;
    if (tempTime > kSecondsPerPoint) {
      SetTili(++stamina);
      tempTime = 0;
    }
    if (leftTime_text) leftTime_text->SetText(CountdownText(stamina, tempTime));
  } else {
    if (leftTime_text) leftTime_text->SetText("");
    tempTime = 0;
  }
  if (startTimer) {
    showTimer += dt;
    if (showTimer > kBarSeconds) {
      showTimer = 0;
      startTimer = false;
      if (tiliSlider) tiliSlider->SetActive(false);
    }
  }
}

void TiliManager::OnDestroyed() {
  // A meter that goes while pausing releases the pause; it gives the recorded scale back only if
  // nothing set another one meanwhile (a scene switch sets 1 before the old scene goes).
  if (!pausing_) return;
  pausing_ = false;
  if (PauseHolder().Get() == this) PauseHolder() = nullptr;
  if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(resumeScale_);
}

void TiliManager::AddTili(int n) {
  SetTili(engine::math::SaturatingAdd(tili(), n));
  SetFill();
  if (tili() < 1) {
    ShowRVgetTili();
    if (!pausing_) {
      resumeScale_ = engine::Time::timeScale();
      pausing_ = true;
      PauseHolder() = this;
    }
    engine::Time::SetTimeScale(0);
    SetTili(0);
  }
  if (tiliSlider) tiliSlider->SetActive(true);
  startTimer = true;
  showTimer = 0;
}

void TiliManager::ShowRVgetTili() {
  if (watchrvpanel) watchrvpanel->SetActive(true);
}

void TiliManager::SaveTime() {
  if (engine::Preferences* p = Prefs()) p->SetFloat(kTempTimeKey, tempTime);
}

void TiliManager::CloseOffer() {
  if (watchrvpanel) watchrvpanel->SetActive(false);
  EndPause();
}

void TiliManager::WatchOffer() {
  if (watchrvpanel) watchrvpanel->SetActive(false);
  EndPause();
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads || !ads->sdk() || !ads->sdk()->IsRewardedVideoAvailable()) return;
  engine::Ref<TiliManager> self_ref = this;
  ads->ShowRewardedVideo(this, [self_ref] {
    if (TiliManager* m = self_ref.Get()) m->OnVideoReward();
  });
}

void TiliManager::SetFill() {
  if (tiliValue) tiliValue->SetFillAmount(static_cast<float>(tili()) / kMaxTili);
}

void TiliManager::EndPause() {
  const float scale = pausing_ ? resumeScale_ : 1.0f;
  pausing_ = false;
  if (PauseHolder().Get() == this) PauseHolder() = nullptr;
  engine::Time::SetTimeScale(scale);
}

void TiliManager::OnVideoReward() {
  SetTili(engine::math::SaturatingAdd(tili(), kVideoReward));
  SetFill();
}
