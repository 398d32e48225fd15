// The plain end-of-level panel nothing opens: the victory or the game-over picture by the result.
#include <gtest/gtest.h>

#include "content/kit/UiKit.h"
#include "foundation/EventTriggerListener.h"
#include "foundation/GameManager.h"
#include "shooting/play/GameOverPanel.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

// Both results are tried, each in a world of its own, so nothing carries over from the first pass
// to the second.
TEST(GameOverPanel, ShowsThePictureOfTheResultAndResetHidesBoth) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    ScreenWorld w;
    ASSERT_NE(w.Start(2, 2), nullptr);
    // The result is set before the panel exists, so it is already in place when the panel picks
    // its picture.
    GameManager::Instance()->IsVictory = won;
    auto& root = content::kit::Stretch(&w.screen->transform().parent()->entity().transformAs<engine::ui::UiTransform>(),
                                       "GameOverPanel");
    // The test never assigns the panel's two picture fields. These children are created before the
    // panel is added, and the assertion after two frames checks that both fields are filled.
    content::kit::Stretch(&root, "VictoryImage");
    content::kit::Stretch(&root, "OverImage");
    auto* panel = root.entity().Add<GameOverPanel>();
    w.Frames(2);
    ASSERT_TRUE(panel->VictoryImage && panel->OverImage);
    EXPECT_EQ(panel->VictoryImage->entity().activeSelf(), won);
    EXPECT_EQ(panel->OverImage->entity().activeSelf(), !won);
    // Both pictures take their click through the trigger relay.
    for (engine::Transform* image : {panel->VictoryImage.Get(), panel->OverImage.Get()}) {
      const auto* relay = image->entity().Get<EventTriggerListener>();
      ASSERT_NE(relay, nullptr) << image->entity().name();
      EXPECT_TRUE(relay->onClick) << image->entity().name();
    }
    // One picture is still showing here, whichever the result, so the reset has something to hide
    // in both passes.
    panel->ResetPnael();
    EXPECT_FALSE(panel->VictoryImage->entity().activeSelf());
    EXPECT_FALSE(panel->OverImage->entity().activeSelf());
  }
}

}  // namespace
