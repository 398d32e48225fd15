// The wrapper's operations nothing in the game starts: an interstitial that runs an action at its
// close (only when one showed), a video with a fallback that never runs as shipped, the
// offerwall, quitting and the interstitial's loading wait.
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "tests/foundation/AdWorld.h"

namespace {

using engine::AdEvent;

TEST(ADMgrUnstarted, AnInterstitialsActionRunsAtItsCloseOnlyWhenOneShowed) {
  AdWorld world;
  RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
  world.ads->ShowInterstitialAd(owner, [owner] { ++owner->paid; });
  EXPECT_EQ(owner->paid, 0);
  world.Settle();
  EXPECT_EQ(world.Delivered(AdEvent::InterstitialClosed), 1u);
  EXPECT_EQ(owner->paid, 1);
  // Within 30 s of the last one none shows, and the action is not kept for a later close.
  world.ads->ShowInterstitialAd(owner, [owner] { ++owner->paid; });
  EXPECT_FALSE(world.ads->HasPendingReward());
  world.Settle();
  EXPECT_EQ(owner->paid, 1);
}

TEST(ADMgrUnstarted, AVideoWithAFallbackPaysOrWaitsAndTheFallbackNeedsRVtimesBelowOne) {
  {
    AdWorld world;
    RewardOwner* owner = engine::Entity::Create("panel")->Add<RewardOwner>();
    int fallbacks = 0;
    world.ads->GetMoneyShowRV(owner, [owner] { ++owner->paid; }, [&fallbacks] { ++fallbacks; });
    world.Settle();
    EXPECT_EQ(owner->paid, 1);
    EXPECT_EQ(fallbacks, 0);
  }
  AdWorld world(false);
  engine::Entity* img = engine::Entity::Create("loadImg");
  img->SetActive(false);
  world.ads->loadImg = img;
  int fallbacks = 0;
  world.ads->GetMoneyShowRV(nullptr, [] {}, [&fallbacks] { ++fallbacks; });
  EXPECT_EQ(fallbacks, 0) << "RVtimes starts at 1";
  EXPECT_TRUE(img->activeSelf());
  world.rt.StepSeconds(5.2);
  EXPECT_FALSE(img->activeSelf());
  world.ads->RVtimes = 0;
  world.ads->GetMoneyShowRV(nullptr, [] {}, [&fallbacks] { ++fallbacks; });
  world.ads->GetMoneyShowRV(nullptr, [] {}, [&fallbacks] { ++fallbacks; });
  EXPECT_EQ(fallbacks, 1) << "once";
}

TEST(ADMgrUnstarted, TheOfferwallTheQuitAndTheInterstitialsLoadingWait) {
  AdWorld world;
  ASSERT_TRUE(world.ads->CanShowOfferwall);
  world.ads->ShowOfferwall();
  world.Settle();
  EXPECT_EQ(world.Delivered(AdEvent::OfferwallOpened), 1u);

  engine::Entity* img = engine::Entity::Create("loadImg");
  img->SetActive(false);
  world.ads->loadImg = img;
  ASSERT_TRUE(world.sdk.IsInterstitialReady());
  world.ads->CheckInterload();
  world.rt.StepFrames(2);
  EXPECT_FALSE(img->activeSelf()) << "an interstitial is ready: no wait";
  world.sdk.SetInterstitialFill(false);
  world.ads->ShowInterstitialAd();
  world.Settle();
  world.ads->CheckInterload();
  EXPECT_TRUE(img->activeSelf());
  world.rt.StepSeconds(5.2);
  EXPECT_FALSE(img->activeSelf());

  EXPECT_FALSE(world.rt.quitRequested());
  world.ads->ExitApp();
  EXPECT_TRUE(world.rt.quitRequested());
}

}  // namespace
