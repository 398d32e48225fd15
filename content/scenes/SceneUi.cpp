#include "content/scenes/SceneUi.h"

#include "content/art/Palette.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"

namespace content::scene_ui {
namespace {

engine::ui::UiTransform& Stretch(engine::ui::UiTransform& t, const engine::Vector2& min, const engine::Vector2& max) {
  t.SetAnchors(min, max);
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  return t;
}

engine::ui::UiTransform& Band(engine::ui::UiTransform& parent, const std::string& name, const engine::Vector2& min,
                              const engine::Vector2& max, const engine::Color& color) {
  engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent);
  auto* image = e->Add<engine::ui::Image>();
  image->SetColor(color);
  image->SetHitTestable(false);
  return Stretch(static_cast<engine::ui::UiTransform&>(e->transform()), min, max);
}

}  // namespace

engine::ui::UiTransform& MakeCanvas(const std::string& name) {
  engine::Entity* root = engine::Entity::CreateWith<engine::ui::UiTransform>(name);
  root->SetLayer(5);
  root->Add<engine::ui::Canvas>();
  auto* scaler = root->Add<engine::ui::ScreenScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  auto& canvas = static_cast<engine::ui::UiTransform&>(root->transform());
  Band(canvas, "Background", {0, 0}, {1, 1}, engine::Color::FromHex(palette::kNight));
  Band(canvas, "BackgroundLow", {0, 0}, {1, 0.45f}, engine::Color::FromHex(palette::kViolet, 0.85f));
  return canvas;
}

engine::ui::Text& MakeText(engine::ui::UiTransform& parent, const std::string& name, const engine::Vector2& position,
                           const engine::Vector2& size, int fontSize, const engine::Color& color) {
  engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent);
  e->SetLayer(5);
  auto& t = static_cast<engine::ui::UiTransform&>(e->transform());
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  auto* text = e->Add<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetBestFit(true);
  text->SetMinSize(fontSize / 2);
  text->SetColor(color);
  text->SetHitTestable(false);
  auto* outline = e->Add<engine::ui::Outline>();
  outline->SetEffectColor(engine::Color(0.13f, 0.13f, 0.13f, 0.8f));
  outline->SetEffectDistance({2, -2});
  return *text;
}

}  // namespace content::scene_ui
