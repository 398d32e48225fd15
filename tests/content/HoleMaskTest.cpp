// The kit's mask with a hole: a tap in the hole reaches what shows through it, any other tap is
// taken by the mask; the mask draws everything but the hole.
#include <gtest/gtest.h>

#include "content/kit/HoleMask.h"
#include "content/kit/UiKit.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"

namespace {

using engine::Vector2;

class HoleMaskTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::ui::UiTransform* canvas = nullptr;
  int leftClicks = 0, rightClicks = 0;
  content::kit::HoleMask* mask = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    canvas = &content::kit::ScreenCanvas("Canvas");
    auto button = [&](const char* name, float x, int& clicks) {
      auto& b = content::kit::IconButton(*canvas, {name, {0.5f, 0.5f}, {x, 0}, {200, 200}},
                                         content::kit::Verbatim(name), content::Hex(content::palette::kGreen));
      b.entity().Get<engine::ui::Button>()->onClick().Add([&clicks] { ++clicks; });
      return &b;
    };
    engine::ui::UiTransform* left = button("Left", -300, leftClicks);
    button("Right", 300, rightClicks);
    mask = &content::kit::Mask(*canvas, "GuideMask");
    rt.StepFrames(2);
    mask->CutAround(*left);
    rt.StepFrames(1);
  }
  // A tap at a point of the reference screen (origin at the centre, y up).
  void Tap(Vector2 at) {
    const Vector2 screen = at + Vector2(540, 960);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, screen});
    rt.StepFrames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, screen});
    rt.StepFrames(1);
  }
};

TEST_F(HoleMaskTest, OnlyWhatShowsThroughTheHoleTakesATap) {
  EXPECT_NEAR(mask->hole().width, 200, 0.5f);
  EXPECT_NEAR(mask->hole().height, 200, 0.5f);
  EXPECT_NEAR(mask->hole().x, -400, 0.5f);  // the left button's rectangle, in the mask's space
  Tap({-300, 0});
  EXPECT_EQ(leftClicks, 1);
  Tap({300, 0});
  EXPECT_EQ(rightClicks, 0) << "the mask takes the tap over the other button";
  Tap({-300, 300});
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(HoleMaskTest, TheMaskDrawsEverythingButTheHole) {
  const engine::ui::UiMesh& mesh = mask->mesh();
  ASSERT_EQ(mesh.vertices.size(), 16u);  // four bands
  float area = 0;
  for (size_t i = 0; i < mesh.vertices.size(); i += 4) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (size_t k = i; k < i + 4; ++k) {
      lo = glm::min(lo, mesh.vertices[k].position);
      hi = glm::max(hi, mesh.vertices[k].position);
    }
    area += (hi.x - lo.x) * (hi.y - lo.y);
  }
  EXPECT_NEAR(area, 1080.0f * 1920.0f - 200.0f * 200.0f, 1.0f);
  // No hole: one rectangle over everything.
  mask->SetHole({});
  EXPECT_EQ(mask->mesh().vertices.size(), 4u);
}

}  // namespace
