#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectSizeListener.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureImage.h"

// A bar's fill picture that crops its texture at the slider's value instead of squeezing it:
// whenever its rectangle resizes, the texture rectangle becomes (0, 0, value, 1). The slider is
// the one on the picture's grandparent; values are expected in 0..1.
class SliderBlood : public engine::ui::TextureImage, public engine::ui::RectSizeListener {
 public:
  engine::Ref<engine::ui::Slider> Slider;

  SliderBlood() = default;
  SliderBlood(const SliderBlood& other) : engine::ui::TextureImage(other) {}

  void OnFirstFrame() override;
  void OnRectSizeChanged() override;
};
