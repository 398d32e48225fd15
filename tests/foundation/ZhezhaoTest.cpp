// The overlay closed by a scene button asks for an interstitial.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Zhezhao.h"
#include "tests/foundation/TiliWorld.h"

using tili_test::DataFolder;
using tili_test::World;

namespace {
bool Delivered(const engine::AdSimulator& ads, engine::AdEvent event) {
  const auto& notes = ads.delivered();
  return std::any_of(notes.begin(), notes.end(), [event](const auto& n) { return n.event == event; });
}
}  // namespace

TEST(Zhezhao, ClosingHidesTheOverlayAndShowsAReadyInterstitial) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "interstitial ready" : "none ready");
    DataFolder folder;
    World w(folder.path());
    engine::AdSimulator& ads = w.platform->ads();
    ads.Init(engine::Secret("e3f9014c"));
    ads.SetInterstitialFill(ready);
    ads.LoadInterstitial();
    w.rt.StepFrames(5);
    ASSERT_EQ(ads.IsInterstitialReady(), ready);
    auto* overlay = engine::Entity::Create("zhezhao")->Add<Zhezhao>();
    overlay->CloseZhezhao();
    EXPECT_FALSE(overlay->entity().activeSelf());
    w.rt.StepFrames(10);
    EXPECT_EQ(Delivered(ads, engine::AdEvent::InterstitialOpened), ready);
    EXPECT_FALSE(Delivered(ads, engine::AdEvent::InterstitialShowFailed));
  }
}

TEST(Zhezhao, AnInterstitialHookTakesTheRequest) {
  DataFolder folder;
  World w(folder.path());
  int asked = 0;
  Zhezhao::SetInterstitialHook([&] { ++asked; });
  auto* overlay = engine::Entity::Create("zhezhao")->Add<Zhezhao>();
  overlay->CloseZhezhao();
  Zhezhao::SetInterstitialHook(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(overlay->entity().activeSelf());
}
