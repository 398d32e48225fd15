#include "content/templates/AirDropPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/AirDropPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("AirDrop"); }
std::shared_ptr<engine::Sprite> DropPicture() { return Registered(AirDropPicture("ComResources/UI/AirDropCrate")); }
std::string Row(const std::string& row) { return "AirDropPanel/Card/" + row; }

UiTransform& Face(UiTransform& card, const std::string& row, unsigned color) {
  UiTransform& t = kit::Node(&card, L()[Row(row)]);
  kit::Fill(t, Hex(color), RoundedRect("ComResources/UI/AirDropRound", 90, 30));
  return t;
}

engine::Entity* BuildAirDropPanel() {
  kit::PanelFrame frame =
      kit::Panel(nullptr, "AirDropPanel", L(), "ComResources/UI/AirDropPanel", kit::Key("AIR DROP"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<AirDropPanel>();
  panel->btn_Close = kit::CloseButton(card, L()[Row("btn_Close")]).entity().Get<engine::ui::Button>();
  kit::Fill(kit::Node(&card, L()[Row("Drop")]), Hex(kWhite), DropPicture(), false).SetHitTestable(false);
  kit::Label(card, L()[Row("Info")], 38, Hex(kInk), kit::Key("A gift fell from the sky! Watch a video to open it"),
             false);
  panel->text_Content = &kit::Label(card, L()[Row("text_Content")], 80, Hex(kGold), kit::Words());

  UiTransform& get = Face(card, "btn_Get", kBlue);
  kit::Fill(kit::Node(&get, L()[Row("btn_Get/Icon")]), Hex(kWhite), PictureNamed("ComResources/UI/PanelDiamond"), false)
      .SetHitTestable(false);
  kit::ButtonCaption(get, L()[Row("btn_Get/Text")],
             kit::Verbatim(std::to_string(AirDropPanel::kDiamondPrice)));
  panel->btn_Get = get.entity().Add<engine::ui::Button>();

  UiTransform& video = Face(card, "btn_Ad", kGreen);
  kit::Fill(kit::Node(&video, L()[Row("btn_Ad/Mark")]), Hex(kWhite),
            VideoIcon(), false)
      .SetHitTestable(false);
  kit::ButtonCaption(video, L()[Row("btn_Ad/Text")], kit::Key("OPEN"));
  panel->btn_Ad = video.entity().Add<engine::ui::Button>();

  UiTransform& grey = Face(card, "btn_gray", kGrey);
  kit::ButtonCaption(grey, L()[Row("btn_gray/Text")], kit::Key("LOADING VIDEO..."));
  grey.entity().SetActive(false);
  panel->btn_gray = &grey.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterAirDropPanelTemplate() {
  DropPicture();
  engine::Templates::Register(std::string(kComPanelFolder) + "/AirDropPanel", BuildAirDropPanel);
}

}  // namespace content
