#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdSimulator.h"
#include "engine/platform/Secret.h"

// The wrapper around the ad-mediation SDK, kept across scenes. It mirrors the SDK's video and
// offerwall availability, shows rewarded videos and interstitials (these at most one per 30 s of
// the wall clock), reloads interstitials, and keeps the one pending reward: the operation a video
// button handed over, bound to the component that handed it. The reward runs once, when the SDK
// grants the video's reward or else at the next interstitial close, and only while its owner
// lives; a reward whose owner is gone is dropped.
class ADMgr : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr int kInterstitialSpacingSeconds = 30;
  static constexpr float kLoadImageSeconds = 5.0f;

  static inline engine::Ref<ADMgr> instance;

  ADMgr() = default;
  ADMgr(const ADMgr& other);

  // The SDK's app key; the platform settings' key replaces this default when the platform runs.
  engine::Secret appKey{"e3f9014c"};
  int interCD = 0;
  int lastInterSecond = 0;
  engine::Ref<engine::Entity> loadImg;
  int RVtimes = 1;
  bool CanShowOfferwall = false;
  bool GetVideo = false;

  // The SDK used; the platform's when none is set before the wrapper starts. Null once that SDK
  // is gone (the platform services stopped before the wrapper).
  void UseSdk(engine::AdSimulator* sdk);
  engine::AdSimulator* sdk() const { return sdkAlive_.expired() ? nullptr : sdk_; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnDestroyed() override;

  // With a video ready: `reward` becomes the pending reward (replacing an earlier one), bound to
  // `owner`, and the video is shown. Without one nothing happens and nothing is kept.
  void ShowRewardedVideo(const engine::Object* owner, std::function<void()> reward);
  // A video without a reward of its own; with none ready the loading image shows for 5 s.
  void ShowRewardedVideo();
  void ShowInterstitialAd();
  // ---- Started by nothing in the game (ADMgrUnstarted.cpp) ----
  // An interstitial as above; when one shows, `action` (bound to `owner`) runs at its close.
  void ShowInterstitialAd(const engine::Object* owner, std::function<void()> action);
  // A video for `reward`; with none ready `noVideo` runs while RVtimes is below 1 (it never is
  // as shipped), else the loading image shows for 5 s.
  void GetMoneyShowRV(const engine::Object* owner, std::function<void()> reward, const std::function<void()>& noVideo);
  // The offerwall, when the SDK has one.
  void ShowOfferwall();
  // Quits the app.
  void ExitApp();
  // The loading image while no interstitial is ready, 5 s at most.
  void CheckInterload();
  // Forgets the pending reward of this owner (an offer settled another way).
  void DropReward(const engine::Object* owner);
  bool HasPendingReward() const { return static_cast<bool>(todoAction_); }

  // Whole seconds since 2020-01-01 00:00 on the local wall clock.
  static int NowSecondsSince2020();

 private:
  void Subscribe();
  void Unsubscribe();
  void OnNotification(const engine::AdNotification& note);
  // Runs the pending reward once (when its owner lives) and forgets it.
  void RunPendingReward();
  void ReloadInterstitial();
  engine::Routine LoadImageWait();
  engine::Routine WaitSecondLoadAd(int seconds);
  engine::Routine InterLoadWait();

  // The SDK notifications.
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const std::string& error);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const std::string& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const std::string& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void OfferwallClosedEvent();
  void OfferwallOpenedEvent();
  void OfferwallShowFailedEvent(const std::string& error);
  void OfferwallAdCreditedEvent(int credits, int totalCredits);
  void GetOfferwallCreditsFailedEvent(const std::string& error);
  void OfferwallAvailableEvent(bool available);

  engine::AdSimulator* sdk_ = nullptr;
  std::weak_ptr<const void> sdkAlive_;
  int subscription_ = 0;
  std::function<void()> todoAction_;
  engine::Handle todoOwner_{};
  bool todoHasOwner_ = false;
};
