#include "content/art/Palette.h"
#include "content/kit/UiKit.h"
#include "content/templates/ModelKit.h"
#include "content/templates/ResultPanelTemplates.h"
#include "content/templates/ShootingScreenTemplate.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "foundation/PanelType.h"

namespace content {

namespace {
using engine::ui::UiTransform;
using kit::Paint;

// The game-over panel: a dimmed backdrop with a card, a title band and one primary button. The
// shooting screen and the result and try-again panels have their own templates.
engine::Entity* BuildPanel(GamEnum::PanelType type) {
  const kit::Layout& layout = kit::Layout::Of("ShootingPanels");
  const std::string name = GamEnum::NameOf(type);
  UiTransform& root = kit::Stretch(nullptr, name);
  kit::Fill(kit::Stretch(&root, "Backdrop"), Paint(palette::kBlack, palette::kDim));
  UiTransform& card = kit::Node(&root, layout["Card"]);
  kit::Fill(card, Paint(palette::kWhite));
  // The band spans the card's top edge, 140 px deep.
  UiTransform& band = kit::Stretch(&card, "Title", {0, 1}, {1, 1});
  band.SetSizeDelta({0, 140});
  band.SetAnchoredPosition({0, -70});
  kit::Fill(band, Paint(palette::kViolet));
  kit::Caption(kit::Stretch(&band, "Text"), 52, Paint(palette::kWhite), kit::Key(name), false);
  kit::Fill(kit::Node(&card, layout["Card/Button"]), Paint(palette::kGreen));
  return &root.entity();
}
}  // namespace

void RegisterShootingPanels() {
  RegisterShootingScreen();
  RegisterResultPanels();
  constexpr GamEnum::PanelType kType = GamEnum::PanelType::GameOverPanel;
  engine::Templates::Register(std::string(kPanelFolder) + "/" + GamEnum::NameOf(kType),
                              [] { return BuildPanel(kType); });
}

}  // namespace content
