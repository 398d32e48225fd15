/*
 * Plays scripted ad sequences over time and reports them to listeners. Load and show calls queue
 * steps on one of three channels, one per ad kind, and most set their busy flag at once. Poll, run
 * from the frame hook, lets each channel fire at most its front step, which first changes the
 * simulator's state and then notifies the listeners. Steps in a channel wait for the ones before
 * them, while the three channels advance independently and share a single overlay. Init must come
 * first, since it queues the first video and offerwall loads; interstitials load only on request.
 */
#include "engine/platform/AdSimulator.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::RewardedVideoOpened:
      return "RewardedVideoOpened";
    case AdEvent::RewardedVideoClosed:
      return "RewardedVideoClosed";
    case AdEvent::RewardedVideoAvailabilityChanged:
      return "RewardedVideoAvailabilityChanged";
    case AdEvent::RewardedVideoStarted:
      return "RewardedVideoStarted";
    case AdEvent::RewardedVideoEnded:
      return "RewardedVideoEnded";
    case AdEvent::RewardedVideoRewarded:
      return "RewardedVideoRewarded";
    case AdEvent::RewardedVideoShowFailed:
      return "RewardedVideoShowFailed";
    case AdEvent::InterstitialReady:
      return "InterstitialReady";
    case AdEvent::InterstitialLoadFailed:
      return "InterstitialLoadFailed";
    case AdEvent::InterstitialShowSucceeded:
      return "InterstitialShowSucceeded";
    case AdEvent::InterstitialShowFailed:
      return "InterstitialShowFailed";
    case AdEvent::InterstitialClicked:
      return "InterstitialClicked";
    case AdEvent::InterstitialOpened:
      return "InterstitialOpened";
    case AdEvent::InterstitialClosed:
      return "InterstitialClosed";
    case AdEvent::OfferwallClosed:
      return "OfferwallClosed";
    case AdEvent::OfferwallOpened:
      return "OfferwallOpened";
    case AdEvent::OfferwallShowFailed:
      return "OfferwallShowFailed";
    case AdEvent::OfferwallCredited:
      return "OfferwallCredited";
    case AdEvent::OfferwallCreditsFailed:
      return "OfferwallCreditsFailed";
    case AdEvent::OfferwallAvailable:
      return "OfferwallAvailable";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

AdSimulator::AdSimulator(Runtime& runtime, AdSimulatorOptions options) : options_(options) {
  // The callback holds this, so the simulator must stay at one address while the hook is attached.
  hook_.Attach(runtime, FramePhase::Input, 10, [this] { Poll(); });
}

std::optional<AdSimulator::VideoOutcome> AdSimulator::ParseVideoOutcome(std::string_view name) {
  if (name == "rewarded") return VideoOutcome::Rewarded;
  if (name == "closed") return VideoOutcome::ClosedWithoutReward;
  if (name == "rewardAfterClose") return VideoOutcome::RewardAfterClose;
  if (name == "showFailed") return VideoOutcome::ShowFailed;
  return std::nullopt;
}

void AdSimulator::Init(const Secret& appKey) {
  // A second Init is ignored, so the first loads are not queued twice.
  if (initialized_) return;
  initialized_ = true;
  const std::string& key = appKey.reveal();
  // 12ab34cd passes; 12AB34CD fails on its capitals. The unsigned char parameter matters because
  // isdigit is undefined for negative values.
  const bool wellFormed = key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                            return std::isdigit(c) || (c >= 'a' && c <= 'f');
                          });
  // A malformed key only causes a warning, without the key itself, and start-up goes on.
  if (!wellFormed) Log::Warning("Ad simulator: the app key is not 8 lower-case hexadecimal digits");
  Log::Info("Ad simulator: initialised");
  LoadVideo();
  LoadOfferwall();
}

void AdSimulator::ValidateIntegration() { Log::Info("Ad simulator: integration checked"); }

void AdSimulator::ScriptOfferwall(OfferwallOutcome outcome, int credits, int totalCredits) {
  // The two amounts reach a notification only when the outcome is Credited.
  offerwallOutcomes_.push_back({outcome, credits, totalCredits});
}

int AdSimulator::Subscribe(Listener listener) {
  // Ids count up from 1 and are not reused after Unsubscribe, so an old id cannot remove a newer
  // listener.
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void AdSimulator::Unsubscribe(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

// Appends a step. Callers that need more than the event in the note fill it through back() right
// after this call, before anything else is queued.
void AdSimulator::Push(Channel& channel, AdEvent event, std::function<void()> apply, double countdown, int frames) {
  Step step;
  step.note.event = event;
  step.apply = std::move(apply);
  step.countdown = countdown;
  // Raises zero or negative frame counts to 1.
  step.frames = std::max(1, frames);
  channel.push_back(std::move(step));
}

void AdSimulator::SetVideoFill(bool fill) {
  videoFill_ = fill;
  // Queues a load only if none is pending and no video is ready or showing. Before Init only the
  // flag changes, because Init starts the load itself.
  if (fill && initialized_ && !videoAvailable_ && !videoShowing_ && !videoLoading_) LoadVideo();
}

void AdSimulator::LoadVideo() {
  if (!videoFill_) return;  // never ready: availability stays false
  videoLoading_ = true;
  Push(
      video_, AdEvent::RewardedVideoAvailabilityChanged,
      [this] {
        videoLoading_ = false;
        videoAvailable_ = true;
      },
      0, options_.loadFrames);
  video_.back().note.available = true;
}

void AdSimulator::LoadOfferwall() {
  Push(
      offerwall_, AdEvent::OfferwallAvailable, [this] { offerwallAvailable_ = offerwallFill_; }, 0,
      options_.loadFrames);
  offerwall_.back().note.available = offerwallFill_;
}

void AdSimulator::LoadInterstitial() {
  // These flags keep at most one interstitial loading, ready or showing; a call in any of those
  // states does nothing.
  if (!initialized_ || interstitialReady_ || interstitialLoading_ || interstitialShowing_) return;
  interstitialLoading_ = true;
  if (interstitialFill_) {
    Push(
        interstitial_, AdEvent::InterstitialReady,
        [this] {
          interstitialLoading_ = false;
          interstitialReady_ = true;
        },
        0, options_.loadFrames);
  } else {
    // A failed load takes as many frames as a good one, then clears the loading flag so the caller
    // can try again.
    Push(
        interstitial_, AdEvent::InterstitialLoadFailed, [this] { interstitialLoading_ = false; }, 0,
        options_.loadFrames);
    interstitial_.back().note.error = "no fill";
  }
}

// Queues the whole course of a show in one go; the order of the Push calls is the order listeners
// see.
void AdSimulator::ShowRewardedVideo(const std::string& placement) {
  VideoOutcome outcome = VideoOutcome::Rewarded;
  // The scripted outcome is used up even when the show then fails for want of a video.
  if (!videoOutcomes_.empty()) {
    outcome = videoOutcomes_.front();
    videoOutcomes_.pop_front();
  }
  if (!IsRewardedVideoAvailable() || outcome == VideoOutcome::ShowFailed) {
    Push(video_, AdEvent::RewardedVideoShowFailed);
    video_.back().note.error = IsRewardedVideoAvailable() ? "show failed" : "no video available";
    return;
  }
  // Set now rather than in a step, so a second show before the first one opens fails instead of
  // queuing another.
  videoShowing_ = true;
  const double length = options_.videoSeconds;
  Push(video_, AdEvent::RewardedVideoOpened, [this, length] { overlay_ = {AdKind::RewardedVideo, length, length}; });
  Push(video_, AdEvent::RewardedVideoAvailabilityChanged, [this] { videoAvailable_ = false; });
  Push(video_, AdEvent::RewardedVideoStarted);
  auto rewarded = [&] {
    Push(video_, AdEvent::RewardedVideoRewarded);
    video_.back().note.placement = placement.empty() ? "DefaultRewardedVideo" : placement;
  };
  auto closed = [&](double wait) {
    Push(
        video_, AdEvent::RewardedVideoClosed,
        [this] {
          overlay_ = {};
          videoShowing_ = false;
        },
        wait);
  };
  switch (outcome) {
    case VideoOutcome::Rewarded:
      // The wait counts from the step before, Started. With 3 seconds, Ended fires 3 seconds after
      // it, then Rewarded and Closed follow on separate polls.
      Push(video_, AdEvent::RewardedVideoEnded, {}, length);
      rewarded();
      closed(0);
      break;
    case VideoOutcome::ClosedWithoutReward:
      // Closes halfway, 1.5 seconds into a 3-second video, with neither Ended nor Rewarded.
      closed(length / 2);
      break;
    case VideoOutcome::RewardAfterClose:
      Push(video_, AdEvent::RewardedVideoEnded, {}, length);
      closed(0);
      // The reward comes after Closed here, so a listener must not take Closed as proof that none
      // is coming.
      rewarded();
      break;
    case VideoOutcome::ShowFailed:
      break;
  }
  // The load sits behind the steps above, so its frames start counting only when the last of them
  // has fired.
  LoadVideo();
}

void AdSimulator::ShowInterstitial(const std::string& /*placement*/) {
  InterstitialOutcome outcome = InterstitialOutcome::Shown;
  if (!interstitialOutcomes_.empty()) {
    outcome = interstitialOutcomes_.front();
    interstitialOutcomes_.pop_front();
  }
  if (!interstitialReady_ || outcome == InterstitialOutcome::ShowFailed) {
    Push(interstitial_, AdEvent::InterstitialShowFailed);
    interstitial_.back().note.error = interstitialReady_ ? "show failed" : "no interstitial ready";
    // A failed show also uses up the ready interstitial. It is cleared after the error text is
    // chosen, which depends on it.
    interstitialReady_ = false;
    return;
  }
  interstitialReady_ = false;
  interstitialShowing_ = true;
  const double length = options_.interstitialSeconds;
  Push(interstitial_, AdEvent::InterstitialOpened, [this, length] {
    overlay_ = {AdKind::Interstitial, length, length};
  });
  Push(interstitial_, AdEvent::InterstitialShowSucceeded);
  if (outcome == InterstitialOutcome::ShownAndClicked) Push(interstitial_, AdEvent::InterstitialClicked);
  // The countdown starts when ShowSucceeded, or Clicked if scripted, has fired. No new load
  // follows; the caller must ask for one.
  Push(
      interstitial_, AdEvent::InterstitialClosed,
      [this] {
        overlay_ = {};
        interstitialShowing_ = false;
      },
      length);
}

void AdSimulator::ShowOfferwall(const std::string& /*placement*/) {
  OfferwallScript script{OfferwallOutcome::Closed, 0, 0};
  if (!offerwallOutcomes_.empty()) {
    script = offerwallOutcomes_.front();
    offerwallOutcomes_.pop_front();
  }
  // Showing does not clear offerwallAvailable_, so offerwallShowing_ is what bars a second show
  // while one is open.
  if (!offerwallAvailable_ || offerwallShowing_ || script.outcome == OfferwallOutcome::ShowFailed) {
    Push(offerwall_, AdEvent::OfferwallShowFailed);
    offerwall_.back().note.error = offerwallAvailable_ ? "show failed" : "offerwall not available";
    return;
  }
  offerwallShowing_ = true;
  const double length = options_.offerwallSeconds;
  Push(offerwall_, AdEvent::OfferwallOpened, [this, length] { overlay_ = {AdKind::Offerwall, length, length}; });
  Push(
      offerwall_, AdEvent::OfferwallClosed,
      [this] {
        overlay_ = {};
        offerwallShowing_ = false;
      },
      length);
  // Credit results are queued behind Closed and so arrive after the wall has gone; a plain Closed
  // outcome adds nothing.
  if (script.outcome == OfferwallOutcome::Credited) {
    Push(offerwall_, AdEvent::OfferwallCredited);
    offerwall_.back().note.credits = script.credits;
    offerwall_.back().note.totalCredits = script.totalCredits;
  } else if (script.outcome == OfferwallOutcome::CreditsFailed) {
    Push(offerwall_, AdEvent::OfferwallCreditsFailed);
    offerwall_.back().note.error = "credits query failed";
  }
}

// Counts one poll for the front step and fires it when due. The channel and kind must belong
// together, as kind picks the timer.
bool AdSimulator::Advance(Channel& channel, AdKind kind) {
  Timer& timer = kind == AdKind::RewardedVideo  ? videoTimer_
                 : kind == AdKind::Interstitial ? interstitialTimer_
                                                : offerwallTimer_;
  if (channel.empty()) return false;
  Step& step = channel.front();
  ++timer.frames;
  timer.elapsed += Time::unscaledDelta();
  // Another kind may own the overlay, so only a matching one is updated: a 3-second step after 1.2
  // seconds shows 1.8 left.
  if (step.countdown > 0 && overlay_.kind == kind) overlay_.secondsLeft = std::max(0.0, step.countdown - timer.elapsed);
  // Both waits must be over: a load of 30 frames with no countdown fires on its 30th poll.
  if (timer.frames < step.frames || timer.elapsed < step.countdown) return false;
  // The step leaves the queue and the timer restarts before any callback runs, since a listener
  // may queue more steps on this channel.
  Step fired = std::move(step);
  channel.pop_front();
  timer = {};
  // State changes first, so a listener told InterstitialReady can show the ad straight away.
  if (fired.apply) fired.apply();
  Deliver(fired.note);
  return true;
}

void AdSimulator::Poll() {
  Advance(video_, AdKind::RewardedVideo);
  Advance(interstitial_, AdKind::Interstitial);
  Advance(offerwall_, AdKind::Offerwall);
}

void AdSimulator::Deliver(const AdNotification& note) {
  delivered_.push_back(note);
  if (delivered_.size() > kDeliveredKept) delivered_.pop_front();
  ++deliveredCount_;
  // Iterating over a copy lets listeners subscribe or unsubscribe during the call; one added now
  // first hears the next notification.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    if (std::none_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; }))
      continue;  // removed by an earlier listener of this notification
    // One listener's std::exception is logged and the rest are still called.
    try {
      listener(note);
    } catch (const std::exception& e) {
      Log::Error(std::string("Ad simulator: a listener of ") + AdEventName(note.event) + " failed: " + e.what());
    }
  }
}

}  // namespace engine
