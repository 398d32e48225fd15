#include "content/art/Palette.h"
#include "content/templates/ModelKit.h"
#include "content/templates/ShootingScreenTemplate.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelType.h"

namespace content {

namespace {
using engine::Vector2;
using engine::ui::UiTransform;

engine::Entity* UiChild(engine::Entity* parent, std::string_view name) {
  return engine::Entity::CreateWith<UiTransform>(name, parent ? &parent->transform() : nullptr);
}

void Stretch(engine::Entity* e) {
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors(Vector2(0, 0), Vector2(1, 1));
  t.SetSizeDelta(Vector2(0, 0));
  t.SetAnchoredPosition(Vector2(0, 0));
}

// A shooting-scene panel of the end of a level: a dimmed backdrop with a card, a title band and one
// primary button. The shooting screen has its own template.
engine::Entity* BuildPanel(GamEnum::PanelType type) {
  const std::string name = GamEnum::NameOf(type);
  engine::Entity* root = UiChild(nullptr, name);
  Stretch(root);
  engine::Entity* backdrop = UiChild(root, "Backdrop");
  Stretch(backdrop);
  backdrop->Add<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.55f));
  engine::Entity* card = UiChild(root, "Card");
  card->transformAs<UiTransform>().SetSizeDelta(Vector2(880, 900));
  card->Add<engine::ui::Image>()->SetColor(kit::Hex(0xFFFFFF));
  engine::Entity* band = UiChild(card, "Title");
  auto& bt = band->transformAs<UiTransform>();
  bt.SetAnchors(Vector2(0, 1), Vector2(1, 1));
  bt.SetSizeDelta(Vector2(0, 140));
  bt.SetAnchoredPosition(Vector2(0, -70));
  band->Add<engine::ui::Image>()->SetColor(kit::Hex(palette::kViolet));
  auto* title = UiChild(band, "Text")->Add<engine::ui::Text>();
  Stretch(&title->entity());
  title->SetText(name);
  title->SetFontSize(52);
  title->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  engine::Entity* button = UiChild(card, "Button");
  auto& b = button->transformAs<UiTransform>();
  b.SetAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
  b.SetSizeDelta(Vector2(420, 130));
  b.SetAnchoredPosition(Vector2(0, 120));
  button->Add<engine::ui::Image>()->SetColor(kit::Hex(0x35C959));
  return root;
}
}  // namespace

void RegisterShootingPanels() {
  RegisterShootingScreen();
  for (GamEnum::PanelType type :
       {GamEnum::PanelType::GameOverPanel, GamEnum::PanelType::TryAgainUI, GamEnum::PanelType::LevelUpGiveCoinPanel})
    engine::Templates::Register(std::string(kPanelFolder) + "/" + GamEnum::NameOf(type),
                                [type] { return BuildPanel(type); });
}

}  // namespace content
