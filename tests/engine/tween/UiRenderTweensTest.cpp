/*
 * Starts tweens on UI, material, camera and ambient-light properties, steps the runtime in
 * quarter-second frames and reads the values back from their targets. The fixture gives each test
 * a new UI entity, and tests that need the end of a 1 s tween step four frames. Checks made
 * halfway ask for linear easing, so that the expected value is the plain midpoint.
 */
#include <memory>

#include "TweenFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTransform.h"

using engine::Color;
using engine::Vector2;
namespace tween = engine::tween;

namespace {

class UiRenderTweens : public TweenFixture {
 protected:
  // Ambient light is global state that one test tweens to black; without the reset the next test
  // would start from it.
  ~UiRenderTweens() override { engine::RenderSettings::Reset(); }
  engine::Entity* ui = engine::Entity::CreateWith<engine::ui::UiTransform>("ui");
  // 4 frames of 0.25 s make 1 s, just enough to end a 1 s tween.
  void Finish() { rt.StepFrames(4, 0.25f); }
};

TEST_F(UiRenderTweens, AnchoredPositionWholeAndPerAxis) {
  auto& rect = ui->transformAs<engine::ui::UiTransform>();
  tween::AnchorPos(rect, Vector2(100, 50), 1).Ease(engine::Easing::Linear);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-3f);
  rt.StepFrames(2, 0.25f);
  tween::AnchorPosY(rect, 960, 1);
  Finish();
  // x keeps the 100 left by the first tween, because the second drives y alone.
  EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 960));
}

TEST_F(UiRenderTweens, GraphicColourAndFadeKeepTheOtherChannels) {
  auto* image = ui->Add<engine::ui::Image>();
  auto* text = engine::Entity::CreateWith<engine::ui::UiTransform>("t")->Add<engine::ui::Text>();
  auto* outline = text->entity().Add<engine::ui::Outline>();
  image->SetColor(Color(1, 0, 0, 1));
  tween::GraphicFade(*image, 0, 1);
  tween::GraphicColor(*text, Color(0, 0, 1, 0.5f), 1);
  tween::OutlineFade(*outline, 0, 1);
  Finish();
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
  EXPECT_EQ(text->color(), Color(0, 0, 1, 0.5f));
  EXPECT_FLOAT_EQ(outline->effectColor().a, 0);
  // Red was not set here, so this checks that fading leaves the outline's default red of 0 alone.
  EXPECT_FLOAT_EQ(outline->effectColor().r, 0);
}

TEST_F(UiRenderTweens, SliderFillAndGroupAlpha) {
  auto* slider = ui->Add<engine::ui::Slider>();
  auto* image = engine::Entity::CreateWith<engine::ui::UiTransform>("fill")->Add<engine::ui::Image>();
  auto* group = ui->Add<engine::ui::UiGroup>();
  tween::SliderValue(*slider, 5, 1);  // clamped by the slider to its maximum
  tween::FillAmount(*image, 0, 1).Ease(engine::Easing::Linear);
  tween::GroupFade(*group, 0.25f, 1);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
  rt.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(slider->value(), slider->maxValue());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

TEST_F(UiRenderTweens, MaterialCameraAndAmbientOnRealTime) {
  engine::Time::SetTimeScale(0.2f);  // fever slow motion does not slow these
  auto material = std::make_shared<engine::Material>("Skybox");
  material->SetColor("_Tint", Color(1, 1, 1, 1));
  material->SetFloat("_Glow", 0);
  auto* cam = owner->Add<engine::Camera>();
  tween::MaterialColor(owner, material, "_Tint", Color(0.5f, 0.5f, 0.5f, 1), 0.5f).RealTime();
  tween::MaterialFloat(owner, material, "_Glow", 2, 0.5f).RealTime();
  tween::FieldOfView(*cam, 45, 0.5f).RealTime();
  tween::AmbientColor(owner, Color::Black(), 0.5f).RealTime();
  // Two frames give 0.5 s of real time. On scaled time only 0.1 s would have passed and the end
  // values would not be reached.
  rt.StepFrames(2, 0.25f);
  EXPECT_EQ(material->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
  EXPECT_EQ(engine::RenderSettings::ambientColor(), Color::Black());
}

TEST_F(UiRenderTweens, ComponentOwnedTweenDiesWithItsComponent) {
  auto* image = ui->Add<engine::ui::Image>();
  engine::Tween t = tween::GraphicFade(*image, 0, 1);
  // Only the component goes; its entity lives on, so the tween must be tied to the image itself.
  engine::DestroyNow(image);
  EXPECT_FALSE(t.IsActive());
  // Runs a tween pass with the target gone, where a tween still running would write to a destroyed
  // image.
  rt.Step(0.25f);
}

}  // namespace
