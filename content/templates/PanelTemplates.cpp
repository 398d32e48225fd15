#include "content/art/Palette.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/templates/ResultPanelTemplates.h"
#include "content/templates/ShootingScreenTemplate.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "foundation/PanelType.h"
#include "shooting/play/GameOverPanel.h"

namespace content {

namespace {
using engine::ui::UiTransform;

// The game-over panel: a dimmed backdrop under two cards, the victory and the game-over picture
// (the panel shows one), each with its title band and the replay button; a tap on the card plays
// the level again. The shooting screen and the result and try-again panels have their own
// templates.
engine::Entity* BuildPanel(GamEnum::PanelType type) {
  const kit::Layout& layout = kit::Layout::Of("ShootingPanels");
  const std::string name = GamEnum::NameOf(type);
  UiTransform& root = kit::Stretch(nullptr, name);
  kit::Fill(kit::Stretch(&root, "Backdrop"), Hex(palette::kBlack, palette::kDim));
  struct Face {
    const char* name;
    const char* title;
    unsigned band;
  };
  for (const Face& f :
       {Face{"VictoryImage", "VICTORY", palette::kGold}, Face{"OverImage", "GameOverPanel", palette::kViolet}}) {
    UiTransform& card = kit::Node(&root, layout["Card"]);
    card.entity().SetName(f.name);
    kit::Fill(card, Hex(palette::kWhite));
    // The band spans the card's top edge, 140 px deep.
    UiTransform& band = kit::Stretch(&card, "Title", {0, 1}, {1, 1});
    band.SetSizeDelta({0, 140});
    band.SetAnchoredPosition({0, -70});
    kit::Fill(band, Hex(kit::kTitleBand));
    kit::Caption(kit::Stretch(&band, "Text"), kit::kTitleFont, Hex(kit::kTitleInk), kit::Key(f.title));
    UiTransform& button = kit::Node(&card, layout["Card/Button"]);
    kit::Fill(button, Hex(palette::kGreen));
    kit::Caption(kit::Stretch(&button, "Text"), kit::kButtonFont, Hex(kit::kButtonInk), kit::Key("REPLAY"));
  }
  root.entity().Add<GameOverPanel>();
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
