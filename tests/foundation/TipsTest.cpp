/*
 * Plays the game's toasts and its watch-a-video offers in a TipsWorld, stepping game time by hand
 * and reading the results back from the live entities, the recording sound backend and the
 * simulated ad SDK. The toast tests call TipsString and follow the toast through its life. The
 * offer tests open the window with TipsAd, start the video by PlayAd or by a press, then step
 * frames so that the reward can arrive. What was paid shows in gPaid, which is shared by the tests
 * and filled through listeners on the event center, so a test that reads it calls
 * ListenToOfferEvents after building its world.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/TipsWorld.h"

namespace {

using Kind = engine::NullAudioBackend::Kind;

float Alpha(const TipsItem& t) { return t.tipsText->color().a; }
float Height(const TipsItem& t) { return t.selfRect->anchoredPosition().y; }

TEST(Tips, AToastPopsHoldsRisesFadesAndDestroysItself) {
  // Declared before the world, so it is destroyed after it and is still in place while the world
  // is torn down.
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  // The colour passed here is transparent black, yet the text later reads alpha 1 and red 1: a
  // toast does not take its colour from this argument.
  world.tips->TipsString(TipsType::NoSpace, engine::Color(0, 0, 0, 0));
  EXPECT_EQ(world.out->Count(Kind::Start, "Error"), 1u);  // the error sound
  auto toasts = world.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  TipsItem& t = *toasts[0];
  EXPECT_TRUE(t.entity().activeSelf());
  EXPECT_EQ(t.tipsText->text(), "No free space on the board");
  EXPECT_EQ(t.transform().localScale().x, 0.0f);
  EXPECT_EQ(Height(t), 0.0f);
  // Half the screen height bounds the rise; at 1.4 s the toast must still be below it.
  const float top = engine::Screen::height() * 0.5f;

  // The steps are increments and the times noted are their sums. At 0.15 s the pop is under way,
  // so the scale lies strictly between 0 and 1.
  world.rt.StepSeconds(0.15);
  EXPECT_GT(t.transform().localScale().x, 0.0f);
  EXPECT_LT(t.transform().localScale().x, 1.0f);
  world.rt.StepSeconds(0.25);  // 0.4 s: popped, holding
  EXPECT_FLOAT_EQ(t.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Alpha(t), 1.0f);
  EXPECT_EQ(Height(t), 0.0f);
  world.rt.StepSeconds(0.6);  // 1.0 s: rising and fading together
  EXPECT_GT(Height(t), 0.0f);
  EXPECT_GT(Alpha(t), 0.0f);
  EXPECT_LT(Alpha(t), 1.0f);
  world.rt.StepSeconds(0.4);  // 1.4 s: faded out, keeping its colour
  EXPECT_FLOAT_EQ(Alpha(t), 0.0f);
  EXPECT_FLOAT_EQ(t.tipsOutLint->effectColor().a, 0.0f);
  EXPECT_FLOAT_EQ(t.tipsText->color().r, 1.0f);
  EXPECT_LT(Height(t), top);
  world.rt.StepSeconds(0.8);  // 2.2 s: still rising
  ASSERT_EQ(world.Toasts().size(), 1u);
  // The toast destroys itself within this step, so `t` must not be read from here on; the
  // remaining checks go through the world.
  world.rt.StepSeconds(0.15);  // 2.35 s: arrived and gone
  EXPECT_TRUE(world.Toasts().empty());
  EXPECT_TRUE(world.toast->transform().parent() == &world.tips->transform());  // the template stays
  EXPECT_FALSE(world.toast->activeSelf());
}

TEST(Tips, ToastsRunSideBySide) {
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  world.tips->TipsString(TipsType::CheckNetwork, {});
  world.rt.StepSeconds(1);
  world.tips->TipsString(TipsType::NotLoadAD, {});
  ASSERT_EQ(world.Toasts().size(), 2u);
  // The first toast is now 2.4 s old, past the 2.35 s by which a toast is gone, while the second
  // is only 1.4 s old.
  world.rt.StepSeconds(1.4);
  ASSERT_EQ(world.Toasts().size(), 1u);  // the first is gone, the second still runs
  EXPECT_EQ(world.Toasts()[0]->tipsText->text(), PanelManager::Instance()->GetStrLanguage("NoAd"));
  EXPECT_EQ(world.out->Count(Kind::Start, "Error"), 2u);
}

TEST(Tips, ToastKeys) {
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  SaveDataCom::Instance().ArenaOpenGunLevel = 12;
  // The position in this table is the numeric value of the TipsType, so a change in the enum's
  // order must be followed here. Entry 6 is a finished sentence holding the gun level set above;
  // entries 7 and 9 are types without a toast key.
  const std::array<const char*, 11> keys = {"Not enough coin",
                                            "Not enough diamond",
                                            "Not enough place",
                                            "NoAd",
                                            "Not enough power",
                                            "NotRallyLevel",
                                            "Get a level 12 gun to unlock the arena",
                                            "",
                                            "NotArenaTime",
                                            "",
                                            "CheckNetwork"};
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(world.tips->GetTipsString(static_cast<TipsType>(i)), keys[i]) << i;
  // A value beyond the table gives an empty key as well.
  EXPECT_EQ(world.tips->GetTipsString(static_cast<TipsType>(42)), "");

  // The formatted arena text is no key: it shows as it is.
  world.tips->TipsString(TipsType::NotArenaLevel, {});
  // An empty key still makes a toast, with the sound.
  world.tips->TipsString(TipsType::NotEnoughRallyTimes, {});
  // The indexes below rely on the toasts being listed in the order they were made.
  auto toasts = world.Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->tipsText->text(), "Get a level 12 gun to unlock the arena");
  EXPECT_EQ(toasts[1]->tipsText->text(), "");
  EXPECT_EQ(world.out->Count(Kind::Start, "Error"), 2u);
}

TEST(Tips, AnOfferWithoutItsWindowLogsAndOpensNothing) {
  const PartialWorldFaults partialWorld;
  const ExpectFaults declared{"ItemAd未找到"};
  // The second argument leaves the offer window out of the world.
  TipsWorld world(true, false);
  engine::LogCapture log;
  world.tips->TipsAd(TipsType::NoCoins);
  EXPECT_TRUE(log.ContainsError("ItemAd未找到"));
}

// What one offer must show and pay: language keys for the title and the reward line, the name of
// the icon's sprite, and the event raised once the video is rewarded.
struct Offer {
  TipsType type;
  const char* titleKey;
  const char* rewardKey;
  const char* icon;
  ComEventTypeEnum event;
};

// The row number ties an offer to its counter: the event of row i is counted in gPaid[i], so rows
// and Paid functions must stay in the same order.
const Offer kOffers[] = {
    {TipsType::NoCoins, "Not enough coin", "ADGetGold", "Coin", ComEventTypeEnum::WatchAdToGetGole},
    {TipsType::NoDiamond, "Not enough diamond", "ADGetDiamond", "Diamond", ComEventTypeEnum::WatchADToGetDiamond_Tips},
    {TipsType::NotEnoughRallyTimes, "NotEnoughTicket", "ADGetRallyTicket", "RallyTicket",
     ComEventTypeEnum::WatchAdGetRallyTimes},
    {TipsType::NotEnoughArenaTimes, "NotEnoughTicket", "ADGetRArenaTicket", "ArenaTicket",
     ComEventTypeEnum::WatchAdGetArenaTimes},
};

// Kept at namespace scope because the listeners are plain functions, which cannot capture a test's
// locals. Each event has its own function, so a payment to the wrong event shows up in the wrong
// slot.
std::array<int, 4> gPaid{};
void Paid0() { ++gPaid[0]; }
void Paid1() { ++gPaid[1]; }
void Paid2() { ++gPaid[2]; }
void Paid3() { ++gPaid[3]; }

// Zeroes the counters first, since they outlive a world and would carry payments over from an
// earlier test or loop pass.
void ListenToOfferEvents() {
  gPaid = {};
  void (*fns[])() = {Paid0, Paid1, Paid2, Paid3};
  for (size_t i = 0; i < 4; ++i) ComEventCenter::AddListener(kOffers[i].event, CallBack<>(fns[i]));
}

TEST(Tips, OffersShowTheirTextsAndPayTheirEvent) {
  const PartialWorldFaults partialWorld;
  for (size_t i = 0; i < 4; ++i) {
    TipsWorld world;
    ComposeGameController* controller = engine::Entity::Create("demo")->Add<ComposeGameController>();
    // The coin offer is worth an hour of income: 10 a second times 3600 is 36000, shown as 36.00K.
    controller->TotalMoney = 10;
    ListenToOfferEvents();
    const Offer& o = kOffers[i];
    world.tips->TipsAd(o.type);
    TipsAd& offer = *world.offer;
    EXPECT_TRUE(offer.entity().activeSelf());
    EXPECT_EQ(offer._tipType, o.type);
    PanelManager& texts = *PanelManager::Instance();
    EXPECT_EQ(offer.Title->text(), texts.GetStrLanguage(o.titleKey));
    if (o.type == TipsType::NoCoins)
      EXPECT_EQ(offer.Reward->text(), "Watch a video to get 36.00K coins");  // an hour of 10 coins a second
    else
      EXPECT_EQ(offer.Reward->text(), texts.GetStrLanguage(o.rewardKey));
    EXPECT_EQ(offer.RewardImage->sprite()->name(), o.icon);
    EXPECT_TRUE(offer.Adbtn->entity().activeSelf());
    EXPECT_FALSE(offer.GrayBtn->activeSelf());

    world.rt.Step(1 / 60.0f);  // the window binds its buttons on its first frame
    engine::ui::PointerData press;
    offer.Adbtn->entity().Get<UIEventListener>()->OnPointerDown(press);
    EXPECT_FALSE(offer.entity().activeSelf());  // handed to the wrapper: the window closes
    EXPECT_EQ(gPaid[i], 0);
    world.rt.StepFrames(20);
    // Exactly one payment, to this offer's event; the other three slots must stay at 0.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(gPaid[k], k == i ? 1 : 0) << i << " " << k;
    EXPECT_EQ(SaveDataCom::Instance().WatchAdTimes, 1);
  }
}

// The type is looked up when the reward arrives, not when the video starts: the video begins under
// the diamond offer, but the arena ticket event is raised.
TEST(Tips, TheOfferShownLastWhenTheRewardArrivesIsPaid) {
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  ListenToOfferEvents();
  world.tips->TipsAd(TipsType::NoDiamond);
  world.offer->PlayAd();
  world.tips->TipsAd(TipsType::NotEnoughArenaTimes);  // reopened before the reward came
  world.rt.StepFrames(20);
  EXPECT_EQ(gPaid[1], 0);
  EXPECT_EQ(gPaid[3], 1);
  // A type that is no offer keeps the window's texts and pays nothing.
  const std::string title = world.offer->Title->text();
  world.tips->TipsAd(TipsType::NoSpace);
  EXPECT_EQ(world.offer->Title->text(), title);
  // Run by hand after NoSpace was asked for, this adds nothing; the sum of 1 is the arena payment
  // from before.
  world.offer->zhongjie();
  EXPECT_EQ(gPaid[0] + gPaid[1] + gPaid[2] + gPaid[3], 1);
}

TEST(Tips, WithoutAVideoTheButtonGreysAndPlaysOnceOneIsReady) {
  const PartialWorldFaults partialWorld;
  TipsWorld world(false);
  ListenToOfferEvents();
  world.tips->TipsAd(TipsType::NoCoins);
  TipsAd& offer = *world.offer;
  // With no video ready, the press swaps the live button for the grey one, shows a notice and
  // starts a wait that checks once a second.
  offer.PlayAd();
  EXPECT_FALSE(offer.Adbtn->entity().activeSelf());
  EXPECT_TRUE(offer.GrayBtn->activeSelf());
  EXPECT_TRUE(offer.entity().activeSelf());
  ASSERT_EQ(world.Toasts().size(), 1u);  // the NotLoadAD notice
  world.rt.StepSeconds(3.5);
  world.sdk.SetVideoFill(true);  // ready before the fourth check
  // 3.5 s and 0.45 s make 3.95 s, just short of the fourth check at 4 s.
  world.rt.StepSeconds(0.45);
  EXPECT_TRUE(offer.entity().activeSelf());
  // The SDK has already announced the video, yet the window is still open: the wait acts on its
  // own check, not on the announcement.
  EXPECT_TRUE(world.sdk.delivered().back().event == engine::AdEvent::RewardedVideoAvailabilityChanged);
  world.rt.StepSeconds(0.1);  // the fourth check: the video starts at once and the window closes
  EXPECT_FALSE(offer.entity().activeSelf());
  EXPECT_TRUE(offer.Adbtn->entity().activeSelf());
  world.rt.StepFrames(20);
  EXPECT_EQ(gPaid[0], 1);
}

TEST(Tips, ClosingTheOfferEndsItsVideoWait) {
  const PartialWorldFaults partialWorld;
  TipsWorld world(false);
  world.tips->TipsAd(TipsType::NoDiamond);
  TipsAd& offer = *world.offer;
  offer.PlayAd();
  ASSERT_TRUE(offer.videoWait().running());
  world.rt.StepSeconds(2);
  offer.CloseTip();
  EXPECT_FALSE(offer.videoWait().running());
  world.sdk.SetVideoFill(true);
  // Long enough for many one-second checks, so a wait that survived the close would have opened
  // the video by now.
  world.rt.StepSeconds(12);
  size_t opened = 0;
  for (const auto& note : world.sdk.delivered()) opened += note.event == engine::AdEvent::RewardedVideoOpened;
  EXPECT_EQ(opened, 0u);  // nothing played by itself after the close
  // Reopening restores the live button.
  world.tips->TipsAd(TipsType::NoDiamond);
  EXPECT_TRUE(offer.Adbtn->entity().activeSelf());
  EXPECT_FALSE(offer.GrayBtn->activeSelf());
}

// Unlike a missing video, a missing wrapper neither greys the button nor starts a wait; the window
// just stays open.
TEST(Tips, TheWatchButtonDoesNothingWithoutAnAdWrapper) {
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  engine::DestroyNow(&world.ads->entity());
  world.tips->TipsAd(TipsType::NoCoins);
  world.offer->PlayAd();
  EXPECT_TRUE(world.offer->entity().activeSelf());
  EXPECT_TRUE(world.offer->Adbtn->entity().activeSelf());
  EXPECT_FALSE(world.offer->videoWait().running());
}

TEST(Tips, TheButtonsReactOnPressWhileTheClickGateIsOpen) {
  const PartialWorldFaults partialWorld;
  TipsWorld world;
  world.tips->TipsAd(TipsType::NoCoins);
  // The listeners are attached on the window's first frame; before it there is nothing to press.
  world.rt.Step(1 / 60.0f);
  engine::ui::PointerData press;
  auto* close = world.offer->closeBtn->entity().Get<UIEventListener>();
  auto* watch = world.offer->Adbtn->entity().Get<UIEventListener>();
  ASSERT_NE(close, nullptr);
  ASSERT_NE(watch, nullptr);
  GameManager::Instance()->isCanClick = false;
  close->OnPointerDown(press);
  watch->OnPointerDown(press);
  EXPECT_TRUE(world.offer->entity().activeSelf());
  // No reward is pending, so the press on the watch button never reached the ad wrapper.
  EXPECT_FALSE(world.ads->HasPendingReward());
  GameManager::Instance()->isCanClick = true;
  // The same listener now closes the window, which shows that the gate alone held back the earlier
  // press.
  close->OnPointerDown(press);
  EXPECT_FALSE(world.offer->entity().activeSelf());
}

}  // namespace
