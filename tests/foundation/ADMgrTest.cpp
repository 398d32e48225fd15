/*
 * Runs the ad wrapper against a simulated ad SDK and checks when a reward is paid, kept, replaced
 * or dropped. An AdWorld builds the runtime, the simulator and a started wrapper. A typical test
 * scripts the next outcome, asks for an ad through the wrapper or a RewardOwner, steps frames with
 * Settle so that the SDK's events arrive, then reads the counters. An outcome has to be scripted
 * before the show call that uses it. Two tests build the simulator by hand, because they need it
 * unfilled from the start or destroyed early.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/foundation/AdWorld.h"

namespace {

using engine::AdEvent;
using Video = engine::AdSimulator::VideoOutcome;

TEST(ADMgr, StartsTheSdkAndFollowsItsAvailability) {
  AdWorld world;
  EXPECT_EQ(ADMgr::instance.Get(), world.ads);
  EXPECT_TRUE(world.sdk.initialized());
  EXPECT_EQ(world.sdk.listenerCount(), 1u);
  EXPECT_TRUE(world.ads->GetVideo);
  EXPECT_TRUE(world.sdk.IsInterstitialReady());  // the first interstitial was loaded at start
  world.rt.SendPause(true);
  EXPECT_TRUE(world.sdk.paused());
  world.rt.SendPause(false);
  EXPECT_FALSE(world.sdk.paused());
  // Quitting must take the wrapper's subscription away. AdWorld's destructor sees that the runtime
  // is already quitting and does not quit again.
  world.rt.Quit();
  EXPECT_EQ(world.sdk.listenerCount(), 0u);
}

TEST(ADMgr, NoVideoReadyMeansFalseAndNothingPending) {
  engine::LogCapture log;
  // False turns off the video fill only. Interstitials still load, which the second half of the
  // test relies on.
  AdWorld world(false);
  EXPECT_FALSE(world.ads->GetVideo);
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  owner->Ask(*world.ads);
  // With no video to show, the action must be discarded at once. If it were kept, the interstitial
  // close below would pay for a video nobody saw.
  EXPECT_FALSE(world.ads->HasPendingReward());
  world.Settle();
  EXPECT_EQ(world.Delivered(AdEvent::RewardedVideoOpened), 0u);
  // Even a later interstitial close has nothing to pay.
  world.ads->ShowInterstitialAd();
  world.Settle();
  EXPECT_EQ(world.Delivered(AdEvent::InterstitialClosed), 1u);
  EXPECT_EQ(owner->paid, 0);
}

TEST(ADMgr, AGrantedRewardRunsOnceAndCountsTheVideo) {
  AdWorld world;
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  owner->Ask(*world.ads);
  EXPECT_TRUE(world.ads->HasPendingReward());
  EXPECT_EQ(owner->paid, 0);  // never inside the call that showed the video
  // The reward comes as an SDK event in a later frame, so the count can only change while frames
  // are stepped.
  world.Settle();
  EXPECT_EQ(owner->paid, 1);
  EXPECT_FALSE(world.ads->HasPendingReward());
  EXPECT_EQ(SaveDataCom::Instance().WatchAdTimes, 1);
  world.ads->ShowInterstitialAd();
  world.Settle();
  EXPECT_EQ(world.Delivered(AdEvent::InterstitialClosed), 1u);
  EXPECT_EQ(owner->paid, 1);  // the interstitial close pays nothing more
}

TEST(ADMgr, AnUnrewardedVideoPaysAtTheNextInterstitialClose) {
  AdWorld world;
  // The video closes without a reward event, so the action stays pending. The wrapper then pays it
  // at the next interstitial close, but the watched-video count stays at 0.
  world.sdk.ScriptVideo(Video::ClosedWithoutReward);
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  owner->Ask(*world.ads);
  world.Settle();
  EXPECT_EQ(owner->paid, 0);
  EXPECT_TRUE(world.ads->HasPendingReward());
  EXPECT_EQ(SaveDataCom::Instance().WatchAdTimes, 0);  // no reward was granted
  world.ads->ShowInterstitialAd();
  world.Settle();
  EXPECT_EQ(owner->paid, 1);
  EXPECT_FALSE(world.ads->HasPendingReward());
}

// The wrapper keeps one pending action, not a queue. The first video is scripted to end
// unrewarded, which leaves its action waiting. The second request overwrites it, and its video
// grants a reward, so only the second owner is paid.
TEST(ADMgr, ALaterRewardReplacesTheEarlierPendingOne) {
  AdWorld world;
  world.sdk.ScriptVideo(Video::ClosedWithoutReward);
  RewardOwner* first = engine::Entity::Create("first")->Add<RewardOwner>();
  RewardOwner* second = engine::Entity::Create("second")->Add<RewardOwner>();
  first->Ask(*world.ads);
  world.Settle();
  second->Ask(*world.ads);
  world.Settle();
  EXPECT_EQ(first->paid, 0);
  EXPECT_EQ(second->paid, 1);
}

TEST(ADMgr, ARewardWhoseOwnerIsGoneIsDroppedWithALogLine) {
  AdWorld world;
  engine::LogCapture log;
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  int paidElsewhere = 0;
  // The counter lives in the test and not in the owner, so it can still be read after the owner is
  // destroyed and would show an action that ran anyway.
  world.ads->ShowRewardedVideo(owner, [&paidElsewhere] { ++paidElsewhere; });
  // The owner goes while its action is pending and before any frame delivers the reward.
  engine::DestroyNow(&owner->entity());
  world.Settle();
  EXPECT_EQ(paidElsewhere, 0);
  EXPECT_FALSE(world.ads->HasPendingReward());
  bool logged = false;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Info && line.text.find("dropped") != std::string::npos) logged = true;
  EXPECT_TRUE(logged);
  EXPECT_EQ(SaveDataCom::Instance().WatchAdTimes, 1);  // the video itself still counts
}

TEST(ADMgr, ARewardSettledAnotherWayIsForgotten) {
  AdWorld world;
  world.sdk.ScriptVideo(Video::ClosedWithoutReward);
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  owner->Ask(*world.ads);
  world.Settle();
  // Without this call the interstitial close below would pay the owner, as it does after any
  // unrewarded video.
  world.ads->DropReward(owner);
  world.ads->ShowInterstitialAd();
  world.Settle();
  EXPECT_EQ(owner->paid, 0);
}

TEST(ADMgr, ARewardThatAsksForAnotherVideoIsNotPaidTwice) {
  AdWorld world;
  int paid = 0;
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  // The action itself opens an interstitial, and an interstitial close pays whatever is still
  // pending. The wrapper must therefore have let go of the action by then, or it would run a
  // second time.
  world.sdk.ScriptVideo(Video::RewardAfterClose);
  world.ads->ShowRewardedVideo(owner, [&] {
    ++paid;
    world.ads->ShowInterstitialAd();
  });
  // Twice the usual frames, since a video and then an interstitial have to play out.
  world.Settle(40);
  EXPECT_EQ(paid, 1);
}

// One spacing case: the seconds between the first interstitial and the second request, and whether
// that second one may show.
struct Spacing {
  int secondsAfterOpen;
  bool shows;
};

TEST(ADMgr, InterstitialsAreSpacedByTheWallClock) {
  // The values sit on both sides of the limit: exactly 30 seconds is still too soon, 31 is enough.
  const Spacing cases[] = {{20, false}, {30, false}, {31, true}, {40, true}};
  for (const Spacing& c : cases) {
    AdWorld world;
    world.ads->ShowInterstitialAd();  // the first one of a run always shows
    world.Settle();
    ASSERT_EQ(world.Delivered(AdEvent::InterstitialOpened), 1u);
    ASSERT_TRUE(world.sdk.IsInterstitialReady());  // reloaded after the close
    EXPECT_EQ(world.ads->lastInterSecond, ADMgr::NowSecondsSince2020());
    // The world's clock stood at 10:00:00 for the first interstitial, so the seconds field is also
    // the elapsed time: 31 gives 10:00:31 and an interCD of 31. This only holds for values below
    // 60.
    engine::Clock::SetIso("2026-12-18T10:00:" + std::string(c.secondsAfterOpen < 10 ? "0" : "") +
                          std::to_string(c.secondsAfterOpen) + "+01:00");
    world.ads->ShowInterstitialAd();
    EXPECT_EQ(world.ads->interCD, c.secondsAfterOpen);
    world.Settle();
    EXPECT_EQ(world.Delivered(AdEvent::InterstitialOpened), c.shows ? 2u : 1u) << c.secondsAfterOpen;
  }
}

TEST(ADMgr, SecondsAreCountedFrom2020OnTheLocalClock) {
  engine::Runtime rt;
  // One minute and five seconds after local midnight is 65. Counted in UTC, the eight-hour offset
  // would make it negative.
  engine::Clock::SetIso("2020-01-01T00:01:05+08:00");
  EXPECT_EQ(ADMgr::NowSecondsSince2020(), 65);
  // One full local day is 24 * 3600 = 86400. The offset of -05:00 must not add its 18000 seconds.
  engine::Clock::SetIso("2020-01-02T00:00:00-05:00");
  EXPECT_EQ(ADMgr::NowSecondsSince2020(), 86400);
}

TEST(ADMgr, FailedInterstitialLoadsAreRetriedAndLogged) {
  engine::LogCapture log;
  engine::Runtime rt;
  // Built by hand instead of through AdWorld, because the interstitial fill has to be off before
  // the wrapper asks for its first load.
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  sdk.SetInterstitialFill(false);
  ADMgr* ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
  ads->UseSdk(&sdk);
  rt.StepFrames(12);
  size_t failures = 0;
  for (const auto& e : log.Errors())
    if (e == "inter 初始化失败") ++failures;
  EXPECT_GE(failures, 3u);  // each failure loads again a frame later
  // The test requests no load itself. The wrapper's own retry has to pick up the fill.
  sdk.SetInterstitialFill(true);
  rt.StepFrames(6);
  EXPECT_TRUE(sdk.IsInterstitialReady());
  // The simulator is declared after the runtime and so is destroyed first. Quitting here lets the
  // wrapper unsubscribe while it still exists.
  rt.Quit();
}

TEST(ADMgr, HandlersWriteTheirLines) {
  // Opened before the world, so that lines written during its start-up frames are captured too.
  engine::LogCapture log;
  AdWorld world;
  world.sdk.ScriptInterstitial(engine::AdSimulator::InterstitialOutcome::ShownAndClicked);
  world.sdk.ScriptOfferwall(engine::AdSimulator::OfferwallOutcome::Credited, 5, 12);
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  owner->Ask(*world.ads);
  world.Settle();
  world.ads->ShowInterstitialAd();
  world.Settle();
  // Called on the simulator directly, as is the failing video below, so the wrapper takes part
  // only through its event handlers.
  world.sdk.ShowOfferwall();
  world.Settle();
  world.sdk.ScriptVideo(Video::ShowFailed);
  world.sdk.ShowRewardedVideo();
  world.Settle();
  for (const char* line : {"getvide,True", "video 打开", "video 开始播放", "video 播放完毕", "video 给予奖励",
                           "video 关闭", "getvide,False", "inter 准备显示", "inter 打开", "inter 即将打开",
                           "inter 点击", "inter 关闭", "offerwall 加载成功", "offerwall 关闭", "canshowofferwall,True"})
    EXPECT_TRUE(log.ContainsError(line)) << line;
  // Only the beginning is compared, as the text after the comma is left open.
  EXPECT_TRUE(log.ContainsError("video 不能播放，"));
  bool credited = false;
  for (const auto& l : log.Lines())
    if (l.level == engine::LogLevel::Info &&
        l.text == "I got OfferwallAdCreditedEvent, current credits = 5totalCredits = 12")
      credited = true;
  EXPECT_TRUE(credited);
  EXPECT_TRUE(world.ads->CanShowOfferwall);
}

TEST(ADMgr, APlainVideoRequestWithoutAVideoShowsTheLoadingImageForFiveSeconds) {
  AdWorld world(false);
  engine::Entity* img = engine::Entity::Create("loadImg");
  // Starts hidden, so that finding it active proves the request switched it on.
  img->SetActive(false);
  world.ads->loadImg = img;
  world.ads->ShowRewardedVideo();
  EXPECT_TRUE(img->activeSelf());
  // 4.9 seconds and then 0.2 more bracket the five-second limit from both sides.
  world.rt.StepSeconds(4.9);
  EXPECT_TRUE(img->activeSelf());
  world.rt.StepSeconds(0.2);
  EXPECT_FALSE(img->activeSelf());
}

}  // namespace

TEST(ADMgr, AnSdkGoneBeforeTheWrapperIsNeverTouched) {
  engine::Runtime rt;
  // Held by pointer so that it can be destroyed while the runtime and the wrapper live on.
  auto sdk = std::make_unique<engine::AdSimulator>(rt, engine::AdSimulatorOptions{2, 0, 0, 0});
  ADMgr* ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
  ads->UseSdk(sdk.get());
  rt.StepFrames(6);
  ASSERT_TRUE(ads->GetVideo);
  sdk.reset();  // the platform services stopped first
  // The wrapper must report null here and not keep the old address, since the calls below all go
  // through it.
  EXPECT_EQ(ads->sdk(), nullptr);
  RewardOwner* owner = engine::Entity::Create("Owner")->Add<RewardOwner>();
  owner->Ask(*ads);
  EXPECT_FALSE(ads->HasPendingReward());
  ads->ShowInterstitialAd();
  rt.StepFrames(3);
  engine::DestroyNow(&ads->entity());  // unsubscribing from nothing
}
