/*
 * Drives the ad simulator frame by frame and checks which notifications reach its listeners, in
 * what order and on which frame. A test scripts an outcome, makes the show call, steps the runtime
 * and compares the recorded events. The show call itself delivers nothing; the listener is called
 * during later steps. Init has to come first, and a video is available only after a few frames of
 * loading. The fixture's record is cleared between phases, so positions in it count from the last
 * clear.
 */
#include "engine/platform/AdSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/ExpectFaults.h"

namespace engine {
namespace {

using E = AdEvent;
using Outcome = AdSimulator::VideoOutcome;

// The frame number is kept with the event so that a test can prove two notifications came in
// different frames.
struct Seen {
  AdEvent event;
  uint64_t frame;
  AdNotification note;
};

class AdSimulatorTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so rt is ready when ads takes it, and ads is
  // destroyed before rt. With these options loading is finished by the second step.
  explicit AdSimulatorTest(AdSimulatorOptions options = {2, 0.0, 0.0, 0.0}) : ads(rt, options) {
    ads.Subscribe([this](const AdNotification& n) { seen.push_back({n.event, Time::frameCount(), n}); });
  }
  std::vector<AdEvent> Events(size_t from = 0) const {
    std::vector<AdEvent> out;
    for (size_t i = from; i < seen.size(); ++i) out.push_back(seen[i].event);
    return out;
  }
  // Three steps are one more than the load needs. Clearing the record afterwards hides the
  // availability events from the test that follows.
  void StartAndLoad() {
    ads.Init(Secret("e3f9014c"));
    rt.StepFrames(3);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    seen.clear();
  }
  // The caller must have cleared seen, or the check after the show call fails. Twelve steps are
  // enough for the whole video and for the next one to load, so the returned list ends with its
  // availability event.
  std::vector<AdEvent> ShowVideo(Outcome outcome) {
    ads.ScriptVideo(outcome);
    ads.ShowRewardedVideo("Home");
    EXPECT_TRUE(seen.empty()) << "a notification inside the show call";
    rt.StepFrames(12);
    return Events();
  }

  Runtime rt;
  AdSimulator ads;
  std::vector<Seen> seen;
};

// A long run keeps only the last notifications: memory stays flat however many videos play,
// while the newest ones stay readable in order and the total still counts every one.
TEST_F(AdSimulatorTest, TheHistoryKeepsOnlyTheLastNotifications) {
  StartAndLoad();
  const uint64_t before = ads.deliveredCount();
  const int videos = 200;  // several notifications each, far past the kept number
  int rewarded = 0;
  for (int i = 0; i < videos; ++i) {
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("Home");
    rt.StepFrames(12);
  }
  for (const Seen& s : seen) rewarded += s.event == E::RewardedVideoRewarded;
  EXPECT_EQ(rewarded, videos);
  EXPECT_EQ(ads.delivered().size(), AdSimulator::kDeliveredKept);
  // The load before the loop was counted by the simulator but cleared from seen, so only the
  // difference can match.
  EXPECT_EQ(ads.deliveredCount() - before, seen.size());
  ASSERT_GE(seen.size(), AdSimulator::kDeliveredKept);
  // Lines up the kept history with the tail of seen: if 3 were kept out of 10, index 0 would be
  // compared with seen[7].
  for (size_t i = 0; i < AdSimulator::kDeliveredKept; ++i)
    EXPECT_EQ(ads.delivered()[i].event, seen[seen.size() - AdSimulator::kDeliveredKept + i].event);
}

TEST_F(AdSimulatorTest, AvailabilityComesAfterAShortLoad) {
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.Init(Secret("e3f9014c"));
  EXPECT_TRUE(ads.initialized());
  EXPECT_TRUE(seen.empty());
  // Pins the load to the second step, neither inside Init nor after one frame.
  rt.StepFrames(1);
  EXPECT_TRUE(seen.empty());
  rt.StepFrames(1);
  ASSERT_EQ(Events(), (std::vector<AdEvent>{E::RewardedVideoAvailabilityChanged, E::OfferwallAvailable}));
  EXPECT_TRUE(seen[0].note.available);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  EXPECT_TRUE(ads.IsOfferwallAvailable());
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(AdSimulatorTest, VideoOutcomesInTheSdkOrder) {
  StartAndLoad();
  // The availability event in the middle reports false, because the video being shown is used up.
  const std::vector<AdEvent> opening = {E::RewardedVideoOpened, E::RewardedVideoAvailabilityChanged,
                                        E::RewardedVideoStarted};
  auto expect = [&](std::vector<AdEvent> tail) {
    std::vector<AdEvent> all = opening;
    all.insert(all.end(), tail.begin(), tail.end());
    all.push_back(E::RewardedVideoAvailabilityChanged);  // the next video has loaded
    return all;
  };
  EXPECT_EQ(ShowVideo(Outcome::Rewarded),
            expect({E::RewardedVideoEnded, E::RewardedVideoRewarded, E::RewardedVideoClosed}));
  // Three opening events come first, then Ended at index 3 and Rewarded at index 4.
  EXPECT_EQ(seen[4].note.placement, "Home");
  seen.clear();
  EXPECT_EQ(ShowVideo(Outcome::ClosedWithoutReward), expect({E::RewardedVideoClosed}));
  seen.clear();
  EXPECT_EQ(ShowVideo(Outcome::RewardAfterClose),
            expect({E::RewardedVideoEnded, E::RewardedVideoClosed, E::RewardedVideoRewarded}));
  // One notification of a kind per frame, each in its own later frame.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].frame, seen[i - 1].frame);
  // These read the last of the three runs, since seen was cleared before it.
  EXPECT_FALSE(seen[1].note.available);
  EXPECT_TRUE(seen.back().note.available);
}

TEST_F(AdSimulatorTest, NotReadyAndShowFailures) {
  // Fill is switched off before Init so that the first load already finds no video.
  ads.SetVideoFill(false);
  ads.Init(Secret("e3f9014c"));
  rt.StepFrames(10);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  seen.clear();
  ads.ShowRewardedVideo();
  rt.StepFrames(10);
  ASSERT_EQ(Events(), (std::vector<AdEvent>{E::RewardedVideoShowFailed}));
  EXPECT_FALSE(seen[0].note.error.empty());

  // Fill coming back loads a video.
  seen.clear();
  // Switching fill on starts a load by itself, with no new Init. Doing so again while a video is
  // available must add no event, so the size stays 1.
  ads.SetVideoFill(true);
  rt.StepFrames(3);
  EXPECT_EQ(Events(), (std::vector<AdEvent>{E::RewardedVideoAvailabilityChanged}));
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  ads.SetVideoFill(true);
  rt.StepFrames(3);
  EXPECT_EQ(seen.size(), 1u);

  // A second simulator on the same runtime has its own listeners and its own script. Here the show
  // fails although a video could have loaded, which differs from the case above where there was
  // none.
  AdSimulator other(rt, {2, 0.0, 0.0, 0.0});
  std::vector<AdEvent> events;
  other.Subscribe([&](const AdNotification& n) { events.push_back(n.event); });
  other.Init(Secret("e3f9014c"));
  rt.StepFrames(3);
  events.clear();
  other.ScriptVideo(Outcome::ShowFailed);
  other.ShowRewardedVideo();
  rt.StepFrames(3);
  EXPECT_EQ(events, (std::vector<AdEvent>{E::RewardedVideoShowFailed}));
}

TEST_F(AdSimulatorTest, InterstitialLoadShowAndFailures) {
  ads.Init(Secret("e3f9014c"));
  // This show fails for want of a loaded ad, and its failure is expected ahead of the Ready event
  // from the load that follows.
  ads.ShowInterstitial();  // nothing loaded yet
  ads.LoadInterstitial();
  ads.LoadInterstitial();  // a second load while loading does nothing
  rt.StepFrames(4);
  std::vector<AdEvent> interstitial;
  // Init also brings video and offerwall events, which are filtered out here. The range test
  // relies on the interstitial events standing together in the enum, from InterstitialReady to
  // InterstitialClosed.
  for (const Seen& s : seen)
    if (s.event >= E::InterstitialReady && s.event <= E::InterstitialClosed) interstitial.push_back(s.event);
  EXPECT_EQ(interstitial, (std::vector<AdEvent>{E::InterstitialShowFailed, E::InterstitialReady}));
  ASSERT_TRUE(ads.IsInterstitialReady());
  seen.clear();
  ads.ScriptInterstitial(AdSimulator::InterstitialOutcome::ShownAndClicked);
  ads.ShowInterstitial();
  // The ad is used up by the show call itself, before any frame has run.
  EXPECT_FALSE(ads.IsInterstitialReady());
  rt.StepFrames(6);
  EXPECT_EQ(Events(), (std::vector<AdEvent>{E::InterstitialOpened, E::InterstitialShowSucceeded, E::InterstitialClicked,
                                            E::InterstitialClosed}));
  seen.clear();
  ads.SetInterstitialFill(false);
  ads.LoadInterstitial();
  rt.StepFrames(3);
  ASSERT_EQ(Events(), (std::vector<AdEvent>{E::InterstitialLoadFailed}));
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(AdSimulatorTest, OfferwallCreditsAndListenersThatThrow) {
  const ExpectFaults declared{"Ad simulator: a listener of OfferwallClosed failed: handler broke",
                              "Ad simulator: a listener of OfferwallCredited failed: handler broke",
                              "Ad simulator: a listener of OfferwallOpened failed: handler broke"};
  StartAndLoad();
  LogCapture log;
  // The fixture's own listener must still receive all three events, so an exception in one
  // listener may not stop delivery to another or the events that follow.
  const int throwing = ads.Subscribe([](const AdNotification&) { throw std::runtime_error("handler broke"); });
  ads.ScriptOfferwall(AdSimulator::OfferwallOutcome::Credited, 5, 25);
  ads.ShowOfferwall();
  rt.StepFrames(5);
  ASSERT_EQ(Events(), (std::vector<AdEvent>{E::OfferwallOpened, E::OfferwallClosed, E::OfferwallCredited}));
  // The credited event carries both scripted numbers, the 5 just earned and the total of 25.
  EXPECT_EQ(seen[2].note.credits, 5);
  EXPECT_EQ(seen[2].note.totalCredits, 25);
  EXPECT_TRUE(log.ContainsError("handler broke"));
  ads.Unsubscribe(throwing);
  // Only the fixture's listener is left.
  EXPECT_EQ(ads.listenerCount(), 1u);
}

TEST_F(AdSimulatorTest, KeyIsNeverLogged) {
  // Capture starts before Init so that its log lines are searched too.
  LogCapture log;
  ads.Init(Secret("e3f9014c"));
  ads.ValidateIntegration();
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("e3f9014c"), std::string::npos) << line.text;
  // Without any line the loop above would pass without checking anything.
  EXPECT_FALSE(log.Lines().empty());
}

// Runs the same fixture with durations above zero, so that the overlay stays up long enough to be
// observed. The first of them, 0.5, is the length of a rewarded video in seconds.
class AdOverlayTest : public AdSimulatorTest {
 protected:
  AdOverlayTest() : AdSimulatorTest({2, 0.5, 0.25, 0.25}) {}
};

TEST_F(AdOverlayTest, CountdownRunsOnRealTimeWhileTheGameIsPaused) {
  StartAndLoad();
  Time::SetTimeScale(0);
  ads.ShowRewardedVideo();
  // The overlay, like the notifications, waits for the next frame.
  EXPECT_FALSE(ads.overlay().visible());
  rt.StepFrames(1);
  EXPECT_TRUE(ads.overlay().visible());
  EXPECT_EQ(ads.overlay().kind, AdKind::RewardedVideo);
  EXPECT_DOUBLE_EQ(ads.overlay().totalSeconds, 0.5);
  // Time scale is 0, yet the countdown must have moved. These ten frames must also take less than
  // the full 0.5 seconds, or the check for time left fails.
  rt.StepFrames(10);
  EXPECT_LT(ads.overlay().secondsLeft, 0.5);
  EXPECT_GT(ads.overlay().secondsLeft, 0.0);
  const auto playing = Events();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), E::RewardedVideoEnded), 0);
  // Together with the frames already run, 0.6 seconds outlasts the 0.5 second video, so the reward
  // must have come exactly once.
  rt.StepSeconds(0.6);
  EXPECT_FALSE(ads.overlay().visible());
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), E::RewardedVideoRewarded), 1);
  // The scale is set through a static call and not on the fixture, so it is put back for whatever
  // runs next.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine
