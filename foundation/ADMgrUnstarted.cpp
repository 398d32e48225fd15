// The wrapper's operations that nothing in the game starts: an interstitial with an action for
// its close, a video with a fallback, the offerwall, quitting and the interstitial's loading wait.
#include <utility>

#include "engine/core/Runtime.h"
#include "foundation/ADMgr.h"

void ADMgr::ShowInterstitialAd(const engine::Object* owner, std::function<void()> action) {
  engine::AdSimulator* sim = sdk();
  const bool showing = sim && sim->IsInterstitialReady() &&
                       NowSecondsSince2020() - lastInterSecond > kInterstitialSpacingSeconds;
  ShowInterstitialAd();
  // Pending only when an interstitial really shows, so its close is what runs the action.
  if (!showing) return;
  todoAction_ = std::move(action);
  todoOwner_ = owner ? owner->handle() : engine::Handle{};
  todoHasOwner_ = owner != nullptr;
}

void ADMgr::GetMoneyShowRV(const engine::Object* owner, std::function<void()> reward,
                           const std::function<void()>& noVideo) {
  engine::AdSimulator* sim = sdk();
  if (sim && sim->IsRewardedVideoAvailable()) {
    ShowRewardedVideo(owner, std::move(reward));
    return;
  }
  if (RVtimes < 1) {
    RVtimes += 1;
    if (noVideo) noVideo();
    return;
  }
  StartRoutine("LoadImageWait", LoadImageWait());
}

void ADMgr::ShowOfferwall() {
  engine::AdSimulator* sim = sdk();
  if (sim && sim->IsOfferwallAvailable()) sim->ShowOfferwall();
}

void ADMgr::ExitApp() {
  engine::Runtime::Get().RequestQuit();
}

void ADMgr::CheckInterload() { StartRoutine("InterLoadWait", InterLoadWait()); }

engine::Routine ADMgr::InterLoadWait() {
  if (engine::Entity* img = loadImg.Get()) img->SetActive(true);
  engine::AdSimulator* sim = sdk();
  if (!sim || !sim->IsInterstitialReady()) co_await engine::Wait::Seconds(kLoadImageSeconds);
  if (engine::Entity* img = loadImg.Get()) img->SetActive(false);
}
