// The needle on the speed button: five steps of its swing and round again, and its effect.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "panels/SpeedBtnAnimation.h"

namespace {

using engine::ui::UiTransform;

engine::Entity* Node(const char* name, engine::Entity* parent) {
  return engine::Entity::CreateWith<UiTransform>(name, parent ? &parent->transform() : nullptr);
}

TEST(SpeedBtnAnimation, TheNeedleSwingsForEver) {
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::tween::Install(rt);

  engine::Entity* button = Node("btn_Double", nullptr);
  engine::Entity* needle = Node("Needle", button);
  engine::Entity* glow = Node("Glow", button);
  auto* swing = button->Add<SpeedBtnAnimation>();
  swing->zhizhenRect = &needle->transformAs<UiTransform>();
  swing->buffParticle = glow;
  rt.StepFrames(1);
  EXPECT_EQ(swing->selfRect.Get(), &button->transformAs<UiTransform>());
  auto z = [needle] {
    float a = needle->transform().localEulerAngles().z;
    return a > 180 ? a - 360 : a;
  };
  struct Mark {
    double seconds;  // since the swing began
    int step;
    float low, high;  // where the needle is
  };
  // Down to -88 in 0.3 s, ten flutters to -75 in 1 s, a second at -75, the sweep to 85, a
  // second held there, and round again.
  const std::vector<Mark> marks = {{0.15, 1, -87, -30}, {1.8, 3, -76, -74}, {2.8, 4, -65, 84},
                                   {3.8, 5, 84, 86},    {4.45, 1, -87, 84}, {4.7, 2, -89, -74}};
  double at = 0;
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.seconds);
    rt.StepSeconds(m.seconds - at);
    at = m.seconds;
    EXPECT_EQ(swing->step(), m.step);
    EXPECT_GE(z(), m.low);
    EXPECT_LE(z(), m.high);
  }
  swing->OpenBuffLight(false);
  EXPECT_FALSE(glow->activeSelf());
  swing->OpenBuffLight(true);
  EXPECT_TRUE(glow->activeSelf());
}

}  // namespace
