// The stamina meter and notice banner templates work as the meter and the banner expect.
#include <gtest/gtest.h>

#include "content/templates/StaminaTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/NotifiManager.h"
#include "tests/foundation/TiliWorld.h"

using tili_test::DataFolder;
using tili_test::World;

namespace {
// A missing template is reported here and null is returned instead of being cloned. Callers still
// have to assert on the result before using it.
engine::Entity* Place(const char* path) {
  engine::Entity* original = engine::Templates::Get(path);
  EXPECT_NE(original, nullptr) << path;
  return original ? engine::Clone(*original, nullptr) : nullptr;
}
}  // namespace

TEST(StaminaTemplates, TheMeterFindsItsPartsAndRunsTheRefillOffer) {
  // Declared before the world and so destroyed after it: the folder object outlives the world that
  // was given its path.
  DataFolder folder;
  World w(folder.path());
  content::RegisterStaminaTemplates();
  engine::Entity* placed = Place(content::kStaminaBarTemplate);
  ASSERT_NE(placed, nullptr);
  // Set before the first frame, so the meter's first update already counts from 1 point.
  TiliManager::SetTili(1);
  w.rt.Step(1.0f / 60);
  TiliManager* meter = TiliManager::Find();
  ASSERT_NE(meter, nullptr);
  ASSERT_TRUE(meter->tiliSlider && meter->tiliValue && meter->leftTime_text && meter->watchrvpanel);
  ASSERT_TRUE(meter->rvpanelClose_btn && meter->watchRv_btn);
  EXPECT_EQ(meter->tiliSlider->transform().parent(), &placed->transform()) << "the clone's own bar";
  EXPECT_FALSE(meter->tiliSlider->activeSelf());
  EXPECT_FALSE(meter->watchrvpanel->activeSelf());
  // From 1 point, 49 are missing. At half an hour each that is 24 hours 30 minutes, and the one
  // frame already stepped brings the text down to 24:29:59. The hours run on past 24 instead of
  // turning into a day.
  EXPECT_EQ(meter->leftTime_text->text(), "24:29:59") << "49 points and a frame to go, hours past a day";

  // Spends the last point, 1 to 0. That shows the bar, opens the offer and stops time, and closing
  // the offer must set the time scale back to 1.
  meter->AddTili(-1);
  EXPECT_TRUE(meter->tiliSlider->activeSelf());
  EXPECT_TRUE(meter->watchrvpanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  meter->rvpanelClose_btn->Press();
  EXPECT_FALSE(meter->watchrvpanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(StaminaTemplates, TheBannerSlidesIntoViewAndBack) {
  DataFolder folder;
  World w(folder.path());
  content::RegisterStaminaTemplates();
  engine::Entity* placed = Place(content::kNoticeBannerTemplate);
  ASSERT_NE(placed, nullptr);
  w.rt.Step(1.0f / 60);
  NotifiManager* banner = NotifiManager::instance.Get();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->notifi && banner->audio);
  EXPECT_EQ(banner->notifi->parent(), &placed->transform());
  ASSERT_NE(banner->notifi->Child("notifibg_img"), nullptr);
  // Read before the notice starts, so both later positions are measured from where the banner
  // rests.
  const float rest = banner->sPos;
  banner->ShowNotice();
  EXPECT_TRUE(banner->audio->isPlaying());
  // 70 frames are about 1.17 seconds, by which time the banner is fully out, 237 units below its
  // rest. Another 180 frames, 3 seconds, cover the rest of the stay and the way back.
  w.rt.StepFrames(70, 1.0f / 60);
  EXPECT_FLOAT_EQ(banner->notifi->localPosition().y, rest - 237.0f);
  w.rt.StepFrames(180, 1.0f / 60);
  EXPECT_FLOAT_EQ(banner->notifi->localPosition().y, rest);
}
