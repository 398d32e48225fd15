#include "foundation/ADMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "engine/core/Wiring.h"

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

// The subscription and the pending reward aren't copied: a copy holding the same subscription id
// would end the original's subscription in its own Unsubscribe.
ADMgr::ADMgr(const ADMgr& other)
    : engine::Component(other),
      appKey(other.appKey),
      loadImg(other.loadImg),
      RVtimes(other.RVtimes),
      sdk_(other.sdk_),
      sdkAlive_(other.sdkAlive_) {}

void ADMgr::UseSdk(engine::AdSimulator* sdk) {
  sdk_ = sdk;
  // The weak pointer tells whether the SDK still exists; for null it is empty, thus expired, and
  // sdk() returns null.
  sdkAlive_ = sdk ? sdk->lifetime() : std::weak_ptr<const void>();
}

int ADMgr::NowSecondsSince2020() {
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime epoch = engine::DateTime::FromFields(2020, 1, 1);
  // Both read as local wall-clock values: the difference is in local seconds.
  const int64_t ticks = now.localTicks() - epoch.localTicks();
  // An int holds about 68 years of seconds, and the clamp stops the value at the limit instead of
  // letting it wrap. 2020-01-02 00:01:00 gives 86400 + 60 = 86460.
  return engine::math::ClampToInt(static_cast<double>(ticks / engine::DateTime::kTicksPerSecond));
}

void ADMgr::OnCreate() {
  instance = this;
  if (!entity().transform().parent()) engine::KeepAcrossScenes(&entity());
}

void ADMgr::OnFirstFrame() {
  if (engine::Platform::Started()) {
    appKey = engine::Platform::Get().settings().adAppKey;
    // An SDK set through UseSdk beforehand wins over the platform's.
    if (!sdk()) UseSdk(&engine::Platform::Get().ads());
  }
  engine::AdSimulator* sim = sdk();
  if (!sim) {
    engine::Log::Error("ADMgr: no ad SDK");
    return;
  }
  sim->Init(appKey);
  sim->ValidateIntegration();
  // Subscribed before the load request, so its ready or failed notification finds a listener.
  Subscribe();
  sim->LoadInterstitial();
}

void ADMgr::OnPause(bool paused) {
  engine::AdSimulator* sim = sdk();
  if (sim) sim->SetPaused(paused);
}

void ADMgr::OnQuit() { Unsubscribe(); }

void ADMgr::OnDestroyed() {
  Unsubscribe();
  // A newer ADMgr may have taken instance over, and that one must stay.
  if (instance.Get() == this) instance = nullptr;
}

void ADMgr::Subscribe() {
  engine::AdSimulator* sim = sdk();
  if (subscription_ || !sim) return;
  // The callback holds a Ref instead of this, so a notification that comes after destruction finds
  // null and is ignored.
  engine::Ref<ADMgr> self = this;
  subscription_ = sim->Subscribe([self](const engine::AdNotification& note) {
    if (ADMgr* mgr = self.Get()) mgr->OnNotification(note);
  });
}

void ADMgr::Unsubscribe() {
  engine::AdSimulator* sim = sdk();
  if (subscription_ && sim) sim->Unsubscribe(subscription_);
  // Zero means not subscribed, so OnDestroyed can call this again after OnQuit without a second
  // SDK call.
  subscription_ = 0;
}

void ADMgr::OnNotification(const engine::AdNotification& note) {
  using engine::AdEvent;
  switch (note.event) {
    case AdEvent::RewardedVideoOpened:
      return RewardedVideoAdOpenedEvent();
    case AdEvent::RewardedVideoClosed:
      return RewardedVideoAdClosedEvent();
    case AdEvent::RewardedVideoAvailabilityChanged:
      return RewardedVideoAvailabilityChangedEvent(note.available);
    case AdEvent::RewardedVideoStarted:
      return RewardedVideoAdStartedEvent();
    case AdEvent::RewardedVideoEnded:
      return RewardedVideoAdEndedEvent();
    case AdEvent::RewardedVideoRewarded:
      return RewardedVideoAdRewardedEvent(note.placement);
    case AdEvent::RewardedVideoShowFailed:
      return RewardedVideoAdShowFailedEvent(note.error);
    case AdEvent::InterstitialReady:
      return InterstitialAdReadyEvent();
    case AdEvent::InterstitialLoadFailed:
      return InterstitialAdLoadFailedEvent(note.error);
    case AdEvent::InterstitialShowSucceeded:
      return InterstitialAdShowSucceededEvent();
    case AdEvent::InterstitialShowFailed:
      return InterstitialAdShowFailedEvent(note.error);
    case AdEvent::InterstitialClicked:
      return InterstitialAdClickedEvent();
    case AdEvent::InterstitialOpened:
      return InterstitialAdOpenedEvent();
    case AdEvent::InterstitialClosed:
      return InterstitialAdClosedEvent();
    case AdEvent::OfferwallClosed:
      return OfferwallClosedEvent();
    case AdEvent::OfferwallOpened:
      return OfferwallOpenedEvent();
    case AdEvent::OfferwallShowFailed:
      return OfferwallShowFailedEvent(note.error);
    case AdEvent::OfferwallCredited:
      return OfferwallAdCreditedEvent(note.credits, note.totalCredits);
    case AdEvent::OfferwallCreditsFailed:
      return GetOfferwallCreditsFailedEvent(note.error);
    case AdEvent::OfferwallAvailable:
      return OfferwallAvailableEvent(note.available);
  }
}

void ADMgr::ShowRewardedVideo(const engine::Object* owner, std::function<void()> reward) {
  engine::AdSimulator* sim = sdk();
  if (!sim || !sim->IsRewardedVideoAvailable()) return;
  // Stored before the video starts, so a grant notified from within the show call would find it.
  todoAction_ = std::move(reward);
  // A handle can still be checked once the owner is destroyed; a raw pointer couldn't. Without an
  // owner the reward runs unconditionally.
  todoOwner_ = owner ? owner->handle() : engine::Handle{};
  todoHasOwner_ = owner != nullptr;
  sim->ShowRewardedVideo();
}

void ADMgr::ShowRewardedVideo() {
  engine::AdSimulator* sim = sdk();
  if (sim && sim->IsRewardedVideoAvailable()) {
    sim->ShowRewardedVideo();
    return;
  }
  StartRoutine("LoadImageWait", LoadImageWait());
}

engine::Routine ADMgr::LoadImageWait() {
  engine::AdSimulator* sim = sdk();
  if (engine::Entity* img = loadImg.Get()) img->SetActive(true);
  // Availability is tested once: a video that gets ready during the wait doesn't cut it short.
  if (!sim || !sim->IsRewardedVideoAvailable()) co_await engine::Wait::Seconds(kLoadImageSeconds);
  if (engine::Entity* img = loadImg.Get()) img->SetActive(false);
}

void ADMgr::ShowInterstitialAd() {
  engine::AdSimulator* sim = sdk();
  if (!sim || !sim->IsInterstitialReady()) return;
  interCD = NowSecondsSince2020() - lastInterSecond;
  // Strictly more than 30: after an opening at second 1000, the next one shows from 1031 on.
  // lastInterSecond starts at 0, so the first one isn't held back.
  if (interCD > kInterstitialSpacingSeconds) sim->ShowInterstitial();
}

void ADMgr::DropReward(const engine::Object* owner) {
  if (todoAction_ && todoHasOwner_ && owner && owner->handle() == todoOwner_) todoAction_ = nullptr;
}

void ADMgr::RunPendingReward() {
  if (!todoAction_) return;
  // Taken out first, so a reward that asks for another video or throws is never paid twice.
  std::function<void()> action = std::move(todoAction_);
  // A moved-from std::function is in an unspecified state; the reset makes HasPendingReward return
  // false.
  todoAction_ = nullptr;
  if (todoHasOwner_ && !engine::Object::Resolve(todoOwner_)) {
    engine::Log::Info("ADMgr: a video reward was dropped, the panel that asked for it is gone");
    return;
  }
  action();
}

void ADMgr::ReloadInterstitial() { StartRoutine(WaitSecondLoadAd(0)); }

engine::Routine ADMgr::WaitSecondLoadAd(int seconds) {
  co_await engine::Wait::Seconds(static_cast<float>(seconds));
  // The SDK is fetched after the wait because it may have gone meanwhile.
  if (engine::AdSimulator* sim = sdk()) sim->LoadInterstitial();
}

// Ordinary progress is logged through Error here, so such a line alone doesn't mean a failure.
void ADMgr::RewardedVideoAdOpenedEvent() { engine::GameLog::Error("video 打开"); }

void ADMgr::RewardedVideoAdClosedEvent() { engine::GameLog::Error("video 关闭"); }

void ADMgr::RewardedVideoAvailabilityChangedEvent(bool available) {
  GetVideo = available;
  engine::GameLog::Error(std::string("getvide,") + BoolText(available));
}

void ADMgr::RewardedVideoAdStartedEvent() { engine::GameLog::Error("video 开始播放"); }

void ADMgr::RewardedVideoAdEndedEvent() { engine::GameLog::Error("video 播放完毕"); }

void ADMgr::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
  // Every granted video counts toward the daily video mission, with or without a reward.
  int& watched = SaveDataCom::Instance().WatchAdTimes;
  // Counted before the reward runs, so the count stands even if the reward throws; it stops at
  // kCountMax.
  watched = std::min(engine::math::SaturatingAdd(watched, 1), SaveDataLimits::kCountMax);
  RunPendingReward();
  engine::GameLog::Error("video 给予奖励");
}

void ADMgr::RewardedVideoAdShowFailedEvent(const std::string& error) { engine::GameLog::Error("video 不能播放，" + error); }

void ADMgr::InterstitialAdReadyEvent() { engine::GameLog::Error("inter 准备显示"); }

void ADMgr::InterstitialAdLoadFailedEvent(const std::string& /*error*/) {
  engine::GameLog::Error("inter 初始化失败");
  ReloadInterstitial();
}

void ADMgr::InterstitialAdShowSucceededEvent() { engine::GameLog::Error("inter 即将打开"); }

void ADMgr::InterstitialAdShowFailedEvent(const std::string& error) {
  engine::GameLog::Error("inter 无法展示," + error);
  ReloadInterstitial();
}

void ADMgr::InterstitialAdClickedEvent() { engine::GameLog::Error("inter 点击"); }

void ADMgr::InterstitialAdOpenedEvent() {
  // The spacing runs from the opening, so a show that fails doesn't use it up.
  lastInterSecond = NowSecondsSince2020();
  engine::GameLog::Error("inter 打开");
}

void ADMgr::InterstitialAdClosedEvent() {
  ReloadInterstitial();
  RunPendingReward();
  engine::GameLog::Error("inter 关闭");
}

void ADMgr::OfferwallClosedEvent() { engine::GameLog::Error("offerwall 关闭"); }

void ADMgr::OfferwallOpenedEvent() { engine::GameLog::Error("offerwall 加载成功"); }

void ADMgr::OfferwallShowFailedEvent(const std::string& error) { engine::GameLog::Error("offerwall 加载失败," + error); }

void ADMgr::OfferwallAdCreditedEvent(int credits, int totalCredits) {
  engine::GameLog::Info("I got OfferwallAdCreditedEvent, current credits = " + std::to_string(credits) +
                    "totalCredits = " + std::to_string(totalCredits));
}

void ADMgr::GetOfferwallCreditsFailedEvent(const std::string& /*error*/) {}

void ADMgr::OfferwallAvailableEvent(bool available) {
  CanShowOfferwall = available;
  engine::GameLog::Error(std::string("canshowofferwall,") + BoolText(available));
}

void ADMgr::ListWiring(engine::Wiring& wiring) const {
  // LoadImageWait copes with a null loadImg, but then no loading image appears.
  wiring.Need("loadImg", loadImg);
}
