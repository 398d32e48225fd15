#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FrameHook.h"
#include "engine/platform/Secret.h"

namespace engine {

// The notifications of the ad-mediation SDK.
enum class AdEvent {
  RewardedVideoOpened,
  RewardedVideoClosed,
  RewardedVideoAvailabilityChanged,
  RewardedVideoStarted,
  RewardedVideoEnded,
  RewardedVideoRewarded,
  RewardedVideoShowFailed,
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialShowSucceeded,
  InterstitialShowFailed,
  InterstitialClicked,
  InterstitialOpened,
  InterstitialClosed,
  OfferwallClosed,
  OfferwallOpened,
  OfferwallShowFailed,
  OfferwallCredited,
  OfferwallCreditsFailed,
  OfferwallAvailable,
};

const char* AdEventName(AdEvent event);

struct AdNotification {
  AdEvent event;
  bool available = false;  // the availability notifications
  std::string placement;   // rewarded
  std::string error;       // the failure notifications
  int credits = 0;         // offerwall credited: "credits"
  int totalCredits = 0;    // offerwall credited: "totalCredits"
};

enum class AdKind { None, RewardedVideo, Interstitial, Offerwall };

// What an ad on screen looks like to a front end: a countdown the window draws.
struct AdOverlay {
  AdKind kind = AdKind::None;
  double secondsLeft = 0;
  double totalSeconds = 0;
  bool visible() const { return kind != AdKind::None; }
};

struct AdSimulatorOptions {
  int loadFrames = 30;        // frames until a load completes
  double videoSeconds = 3.0;  // countdown of a rewarded video (real time)
  double interstitialSeconds = 2.0;
  double offerwallSeconds = 2.0;
};

// A local stand-in for the ad-mediation SDK. Every notification arrives in a later frame than
// the call that caused it, at most one per ad kind a frame, in the SDK's order. Outcomes are
// scriptable: fill (ready or never ready) and what the next shows do.
class AdSimulator {
 public:
  enum class VideoOutcome { Rewarded, ClosedWithoutReward, RewardAfterClose, ShowFailed };
  enum class InterstitialOutcome { Shown, ShownAndClicked, ShowFailed };
  enum class OfferwallOutcome { Closed, Credited, CreditsFailed, ShowFailed };
  using Listener = std::function<void(const AdNotification&)>;

  AdSimulator(Runtime& runtime, AdSimulatorOptions options = {});

  // "rewarded", "closed" (without reward), "rewardAfterClose", "showFailed"; none for other names.
  static std::optional<VideoOutcome> ParseVideoOutcome(std::string_view name);

  // SDK operations.
  void Init(const Secret& appKey);
  void ValidateIntegration();
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement = "");
  bool IsRewardedVideoAvailable() const { return videoAvailable_ && !videoShowing_; }
  void ShowRewardedVideo(const std::string& placement = "");
  bool IsOfferwallAvailable() const { return offerwallAvailable_; }
  void ShowOfferwall(const std::string& placement = "");
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  bool initialized() const { return initialized_; }

  int Subscribe(Listener listener);
  void Unsubscribe(int id);
  size_t listenerCount() const { return listeners_.size(); }

  const AdOverlay& overlay() const { return overlay_; }
  // Expires when the simulator is gone, so a holder of a plain pointer can tell.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  // Scripting. Fill false: loads never complete as ready (videos: availability stays false;
  // interstitials: load failures). Outcomes are used once each, in order; the default is the
  // first enumerator (rewarded, shown, closed).
  // Turning fill on starts a load when no video is ready.
  void SetVideoFill(bool fill);
  void SetInterstitialFill(bool fill) { interstitialFill_ = fill; }
  void SetOfferwallFill(bool fill) { offerwallFill_ = fill; }
  void ScriptVideo(VideoOutcome outcome) { videoOutcomes_.push_back(outcome); }
  void ScriptInterstitial(InterstitialOutcome outcome) { interstitialOutcomes_.push_back(outcome); }
  void ScriptOfferwall(OfferwallOutcome outcome, int credits = 0, int totalCredits = 0);

  // The last kDeliveredKept notifications delivered, oldest first (for tests and dumps); older
  // ones are forgotten, so a long run's memory stays flat.
  static constexpr size_t kDeliveredKept = 256;
  const std::deque<AdNotification>& delivered() const { return delivered_; }
  // Every notification delivered since the start, forgotten ones included.
  uint64_t deliveredCount() const { return deliveredCount_; }

 private:
  struct Step {
    AdNotification note;
    std::function<void()> apply;  // state change made as the notification goes out
    double countdown = 0;         // overlay seconds to wait before this step
    int frames = 1;               // frames to wait before this step (at least 1)
  };
  using Channel = std::deque<Step>;

  void Poll();
  bool Advance(Channel& channel, AdKind kind);
  void Deliver(const AdNotification& note);
  void Push(Channel& channel, AdEvent event, std::function<void()> apply = {}, double countdown = 0, int frames = 1);
  void LoadVideo();
  void LoadOfferwall();

  AdSimulatorOptions options_;
  bool initialized_ = false;
  bool paused_ = false;
  bool videoAvailable_ = false;
  bool videoShowing_ = false;
  bool videoLoading_ = false;
  bool videoFill_ = true;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool interstitialShowing_ = false;
  bool interstitialFill_ = true;
  bool offerwallAvailable_ = false;
  bool offerwallShowing_ = false;
  bool offerwallFill_ = true;
  std::deque<VideoOutcome> videoOutcomes_;
  std::deque<InterstitialOutcome> interstitialOutcomes_;
  struct OfferwallScript {
    OfferwallOutcome outcome;
    int credits, totalCredits;
  };
  std::deque<OfferwallScript> offerwallOutcomes_;
  Channel video_, interstitial_, offerwall_;
  struct Timer {
    double elapsed = 0;
    int frames = 0;
  } videoTimer_, interstitialTimer_, offerwallTimer_;
  AdOverlay overlay_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  std::deque<AdNotification> delivered_;
  uint64_t deliveredCount_ = 0;
  FrameHook hook_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace engine
