// The home screen's turning gun: one model a gun level, made once, the chosen one shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/ComEventCenter.h"
#include "foundation/DisplayManager.h"
#include "foundation/SaveDataCom.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Vector3;

// Templates "ComResources/3DItem/N" for the gun levels given, each placed and turned apart so a
// copy shows what it kept.
void RegisterItems(std::initializer_list<int> levels) {
  // The lambda copies the level, because it may run long after this loop has moved on. Position is
  // the only value that varies with the level: level 4 sits at x = 0.1 * 4 = 0.4.
  for (int level : levels)
    engine::Templates::Register(DisplayManager::kItemFolder + std::to_string(level), [level] {
      engine::Entity* e = engine::Entity::Create("Item" + std::to_string(level));
      e->transform().SetLocalPosition(Vector3(0.1f * static_cast<float>(level), 0.2f, -0.3f));
      e->transform().SetLocalScale(Vector3(0.5f, 0.25f, 2.0f));
      e->transform().SetLocalEulerAngles(Vector3(30, 45, 0));
      return e;
    });
}

// The turn about the vertical axis of a local rotation, in degrees 0..360.
float Yaw(const engine::Entity& e) {
  // Turns the forward axis and reads its heading in the horizontal plane. A quarter turn sends
  // (0,0,1) to (1,0,0), and atan2(1, 0) gives 90; a heading of -90 comes back as 270.
  const Vector3 f = e.transform().localRotation() * Vector3(0, 0, 1);
  const float deg = std::atan2(f.x, f.z) * engine::math::kRad2Deg;
  return deg < 0 ? deg + 360 : deg;
}

// Takes the short way round the circle, so angles on either side of zero count as close: 359.9 and
// 0.1 differ by 359.8, which becomes 0.2.
float AngleBetween(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

class DisplayManagerTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  // Declared after partialWorld_, so it is built later and torn down first.
  engine::Runtime rt;
  // Saves the choice before the component exists, since the display reads it when it first becomes
  // active. Nothing is shown on return; the caller has to step a frame first.
  DisplayManager* Display(int selected) {
    SaveDataCom::Instance().SelectGun = selected;
    display = engine::Entity::Create("Display")->Add<DisplayManager>();
    return display;
  }
  void Choose(int level) { ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, level); }
  DisplayManager* display = nullptr;
};

TEST_F(DisplayManagerTest, ShowsTheSavedGunWhenFirstActiveThenEachChosenGunMadeOnce) {
  RegisterItems({3, 5});
  Display(3);
  EXPECT_EQ(display->go.Get(), nullptr) << "nothing before it first becomes active";
  rt.StepFrames(1);
  engine::Entity* three = display->go.Get();
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->name(), "3");
  EXPECT_EQ(&three->transform().parent()->entity(), &display->entity());
  EXPECT_TRUE(three->activeSelf());

  // Two seconds turn the first model by about 20 degrees, so the later check for a yaw of zero can
  // only pass if the turn was really reset.
  rt.StepSeconds(2);
  Choose(5);
  engine::Entity* five = display->go.Get();
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->name(), "5");
  EXPECT_FALSE(three->activeSelf()) << "the model shown before is hidden";
  EXPECT_TRUE(five->activeSelf());

  rt.StepSeconds(1);
  Choose(3);
  EXPECT_EQ(display->go.Get(), three) << "a gun shown before is reused";
  EXPECT_LT(AngleBetween(Yaw(*three), 0), 1e-3f) << "its turn starts again from zero";
  EXPECT_FALSE(five->activeSelf());
  EXPECT_TRUE(three->activeSelf());
  // Models are listed in the order they were made, and going back to gun 3 adds no third entry.
  ASSERT_EQ(display->DisplayShowList.size(), 2u);
  EXPECT_EQ(display->DisplayShowList[0].Get(), three);
  EXPECT_EQ(display->DisplayShowList[1].Get(), five);
}

TEST_F(DisplayManagerTest, ACopyKeepsItsTemplatesPositionAndScaleWithoutItsTurn) {
  RegisterItems({4});
  Display(4);
  rt.StepFrames(1);
  engine::Entity* four = display->go.Get();
  ASSERT_NE(four, nullptr);
  const engine::Transform& t = four->transform();
  EXPECT_NEAR(glm::distance(t.localPosition(), Vector3(0.4f, 0.2f, -0.3f)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(t.localScale(), Vector3(0.5f, 0.25f, 2.0f)), 0, 1e-5f);
  // Only the spin's first frame about the vertical axis: the template's tilt is gone.
  const Vector3 up = t.localRotation() * Vector3(0, 1, 0);
  // With the template's 30 degree pitch kept, the up axis would have y = cos 30, about 0.87. A
  // turn about the vertical axis alone leaves it at 1.
  EXPECT_NEAR(up.y, 1, 1e-5f);
}

TEST_F(DisplayManagerTest, TheModelTurnsTenDegreesASecondWithoutEnd) {
  RegisterItems({2});
  Display(2);
  rt.StepFrames(1);
  engine::Entity* two = display->go.Get();
  ASSERT_NE(two, nullptr);
  // Measured after the first frame, which may already have turned the model a little, so the
  // angles below are relative to this one.
  const float start = Yaw(*two);
  double elapsed = 0;
  // Within a loop, across the loops' seams and past a whole turn.
  for (double step : {0.5, 0.5, 1.5, 10.0, 30.0, 0.25}) {
    // The steps add up to 42.75 seconds, or 427.5 degrees, which AngleBetween folds to 67.5 past
    // the start. One frame at this rate turns about 0.17 degrees, so the 0.05 tolerance would show
    // even a single lost frame.
    rt.StepSeconds(step, 1.0f / 60.0f);
    elapsed += step;
    SCOPED_TRACE(elapsed);
    EXPECT_LT(AngleBetween(Yaw(*two), start + static_cast<float>(10 * elapsed)), 0.05f);
  }
  EXPECT_TRUE(display->tween.IsPlaying());
}

TEST_F(DisplayManagerTest, AGunWithoutAModelOrOutsideTheTableLeavesTheDisplayEmpty) {
  // The reported row is the level minus one: gun 0 asks for row -1 and gun 41 for row 40.
  const ExpectFaults declared{"DisplayManager: gun -3 is not in the gun table (GetGunProp: row -4 is ",
                              "DisplayManager: gun 0 is not in the gun table (GetGunProp: row -1 is o",
                              "DisplayManager: gun 41 is not in the gun table (GetGunProp: row 40 is "};
  RegisterItems({1});
  Display(1);
  rt.StepFrames(1);
  engine::Entity* one = display->go.Get();
  ASSERT_NE(one, nullptr);
  // Gun 7 has no template registered, while 0, 41 and -3 fall outside the gun table. Both kinds
  // must end the same way.
  for (int level : {7, 0, 41, -3}) {
    SCOPED_TRACE(level);
    // A new capture each round starts the error count from zero, so exactly one error belongs to
    // this level.
    engine::LogCapture log;
    log.SetQuiet(true);
    Choose(level);
    EXPECT_EQ(display->go.Get(), nullptr);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_EQ(display->DisplayShowList.size(), 1u) << "nothing is added for it";
    EXPECT_EQ(log.CountErrors(), 1u);
    rt.StepFrames(2);
    // A failed choice must leave the display usable: the hidden first model is found again, not
    // made anew.
    Choose(1);
    EXPECT_EQ(display->go.Get(), one);
  }
}

TEST_F(DisplayManagerTest, ASavedChoiceOutsideTheGunsShowsTheFirstGun) {
  RegisterItems({1});
  // One value below the lowest gun and one above the table, both of which fall back to gun 1.
  for (int saved : {0, 99}) {
    SCOPED_TRACE(saved);
    Display(saved);
    rt.StepFrames(1);
    ASSERT_NE(display->go.Get(), nullptr);
    EXPECT_EQ(display->go->name(), "1");
    engine::DestroyNow(&display->entity());
  }
}

TEST_F(DisplayManagerTest, ListensFromFirstActivationUntilDestroyed) {
  RegisterItems({1, 2});
  // Counts are compared with this starting value, so listeners registered elsewhere don't matter.
  const size_t before = ComEventCenter::ListenerCount(ComEventTypeEnum::Set3DItem);
  // Destroyed before it ever showed: no listener to take out, and no bus error.
  Display(1);
  engine::DestroyNow(&display->entity());
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::Set3DItem), before);

  Display(1);
  rt.StepFrames(1);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::Set3DItem), before + 1);
  // A weak reference taken before the display goes, because the display pointer must not be read
  // after DestroyNow.
  const engine::Ref<engine::Entity> shown = display->go;
  ASSERT_NE(shown.Get(), nullptr);
  engine::DestroyNow(&display->entity());
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::Set3DItem), before);
  EXPECT_EQ(shown.Get(), nullptr) << "the models live with the display";
  Choose(2);  // reaches no one
}

}  // namespace
