// The overlay closed by a scene button asks for an interstitial.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Zhezhao.h"
#include "tests/foundation/TiliWorld.h"

using tili_test::DataFolder;
using tili_test::World;

namespace {
// Searches all the notes delivered so far, so it does not matter in which frame the event came.
bool Delivered(const engine::AdSimulator& ads, engine::AdEvent event) {
  const auto& notes = ads.delivered();
  return std::any_of(notes.begin(), notes.end(), [event](const auto& n) { return n.event == event; });
}
}  // namespace

TEST(Zhezhao, ClosingHidesTheOverlayAndAsksTheWrapperForAnInterstitial) {
  // Fill is on for Ready alone. NoWrapper differs from NoneReady in the world's second argument,
  // and closing has to work there too.
  enum class Setup { Ready, NoneReady, NoWrapper };
  for (Setup setup : {Setup::Ready, Setup::NoneReady, Setup::NoWrapper}) {
    SCOPED_TRACE(static_cast<int>(setup));
    DataFolder folder;
    World w(folder.path(), setup != Setup::NoWrapper);
    engine::AdSimulator& ads = w.platform->ads();
    ads.SetInterstitialFill(setup == Setup::Ready);
    w.rt.StepFrames(5);
    ASSERT_EQ(ads.IsInterstitialReady(), setup == Setup::Ready);
    auto* overlay = engine::Entity::Create("zhezhao")->Add<Zhezhao>();
    overlay->CloseZhezhao();
    // Checked before a frame is stepped: the overlay hides within the call, while the ad gets ten
    // frames to open.
    EXPECT_FALSE(overlay->entity().activeSelf());
    w.rt.StepFrames(10);
    EXPECT_EQ(Delivered(ads, engine::AdEvent::InterstitialOpened), setup == Setup::Ready);
    // With no ad ready the close passes silently; no failed show is reported either.
    EXPECT_FALSE(Delivered(ads, engine::AdEvent::InterstitialShowFailed));
  }
}
