// The bar picture that crops its texture at the slider's value instead of squeezing it.
#include <gtest/gtest.h>

#include <vector>

#include "content/kit/UiKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"
#include "shooting/play/SliderBlood.h"

namespace {

// Builds a bare canvas by hand, steps the runtime and reads back the part of its texture that the
// picture draws, its uvRect. One case puts the picture two levels below a slider, the other gives
// it none.
TEST(SliderBlood, TheTextureIsCutAtTheSlidersValue) {
  engine::Runtime rt;
  engine::ui::Install(rt);
  auto& canvas = content::kit::ScreenCanvas("Canvas");
  auto& bar = content::kit::Stretch(&canvas, "Bar", {0.2f, 0.5f}, {0.8f, 0.55f});
  auto& area = content::kit::Stretch(&bar, "FillArea");
  auto& fill = content::kit::Stretch(&area, "Fill");
  auto* picture = fill.entity().Add<SliderBlood>();
  auto* slider = bar.entity().Add<engine::ui::Slider>();
  slider->SetFillRect(&fill);
  // The slider is added after the picture, so the link between them is checked only once frames
  // have run.
  rt.StepFrames(2);
  ASSERT_EQ(picture->Slider.Get(), slider) << "the slider on the picture's grandparent";
  // Going down to 0 and then up to 1 shows that a fully cut picture can open again.
  for (const float value : std::vector<float>{0.25f, 0.8f, 0.0f, 1.0f}) {
    SCOPED_TRACE(value);
    slider->SetValue(value);
    rt.StepFrames(2);
    EXPECT_FLOAT_EQ(picture->uvRect().width, value);
    EXPECT_EQ(picture->uvRect().x, 0.0f);
    EXPECT_EQ(picture->uvRect().height, 1.0f);
  }
}

TEST(SliderBlood, WithoutASliderTheTextureIsLeftWhole) {
  engine::Runtime rt;
  engine::ui::Install(rt);
  auto& canvas = content::kit::ScreenCanvas("Canvas");
  auto& box = content::kit::Stretch(&canvas, "Box", {0.2f, 0.5f}, {0.8f, 0.55f});
  auto* picture = box.entity().Add<SliderBlood>();
  rt.StepFrames(2);
  // The box shrinks from 0.6 to 0.3 of the canvas width; its size alone must not crop the texture.
  box.SetAnchorMax({0.5f, 0.55f});
  rt.StepFrames(2);
  EXPECT_EQ(picture->uvRect().width, 1.0f);
}

}  // namespace
