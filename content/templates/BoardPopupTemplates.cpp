/*
 * Builds the board's gift boxes and its three pop-up panels as entity trees, and ties each panel
 * component's fields to the widgets made for them. Places and sizes come from the rows of the
 * "BoardPopups" layout, while colours and captions are given in the code. Registration stores the
 * builders under template paths. PlaceBoardPopups then adds the box-opening effect and the pop-up
 * layer to a canvas and fills the controller's panel list from the registered templates, so
 * registration has to come first.
 */
#include "content/templates/BoardPopupTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelPictures.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/SaveDataCom.h"
#include "merge/BowsManager.h"
#include "merge/BoxScript.h"
#include "merge/ComposeGameController.h"
#include "merge/GiftBoxPanel.h"
#include "merge/LevelUpPanel.h"
#include "merge/UnlockPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// The code is part of the picture's path, so boxes 1 to 4 are registered as four pictures,
// "ComResources/UI/Box1" to "ComResources/UI/Box4", and no body colour replaces another.
std::shared_ptr<engine::Sprite> BoxPicture(int code, unsigned body) {
  return Registered(GiftBoxPicture("ComResources/UI/Box" + std::to_string(code), body));
}

// Row names such as "UnlockPanel/Card/IconFrame" are keys into this layout, so a row renamed there
// must be renamed here too.
const kit::Layout& L() { return kit::Layout::Of("BoardPopups"); }

// A rounded card or button face that keeps its corners at any size.
engine::ui::Image& Rounded(UiTransform& t, const engine::Color& color, bool touch, int radius = 30) {
  // The radius is in the path, so the 30 and 40 versions stay separate pictures. The picture is
  // three radii wide, 90 for a radius of 30, which leaves a middle third between the corners.
  engine::ui::Image& image =
      kit::Fill(t, color, RoundedRect("ComResources/UI/PopupRound" + std::to_string(radius), radius * 3, radius));
  // Cards and button faces pass true and take touches; title bands and gun frames pass false, so
  // they do not get in the way of one.
  image.SetHitTestable(touch);
  return image;
}

// A rounded button with its caption; the grey twin is its look while it waits for a video,
// in its place and hidden.
engine::ui::Button& ButtonOf(UiTransform& parent, const std::string& row, unsigned color, const kit::Words& caption) {
  // The row is the full key, panel and card included, as in "LevelUpPanel/Card/btn_Close".
  UiTransform& t = kit::Node(&parent, L()[row]);
  Rounded(t, Hex(color), true);
  // The caption's box is centred and smaller than the face by 16 across and 12 down, which keeps 8
  // free at each side and 6 above and below.
  kit::ButtonCaption(t, {"Text", {0.5f, 0.5f}, {0, 0}, t.sizeDelta() - engine::Vector2(16, 12)}, caption);
  return *t.entity().Add<engine::ui::Button>();
}

// Made like ButtonOf but with no Button component, so it has the look of a button and nothing to
// press. It is handed back as an entity, so that the whole object, caption included, can be
// switched on and off.
engine::Entity* GreyTwin(UiTransform& parent, const std::string& row, const kit::Words& caption) {
  UiTransform& t = kit::Node(&parent, L()[row]);
  Rounded(t, Hex(kGrey), true);
  kit::ButtonCaption(t, {"Text", {0.5f, 0.5f}, {0, 0}, t.sizeDelta() - engine::Vector2(16, 12)}, caption);
  t.entity().SetActive(false);
  return &t.entity();
}

// The panel's root (full screen), its dimmed backdrop and its card with a title band.
UiTransform& PanelFrame(const std::string& kind, const kit::Words& title, UiTransform*& card) {
  // The root has no parent and takes the kind as its name, which must stay equal to the last part
  // of the template path: the panel stack finds a template by its object's name.
  UiTransform& root = kit::Stretch(nullptr, kind);
  kit::Fill(kit::Stretch(&root, "Shade"), Hex(kBlack, kDim));
  // Made after the shade so that it is drawn over it. The pointer goes back to the caller, which
  // puts the rest of the panel's widgets under the card.
  card = &kit::Node(&root, L()[kind + "/Card"]);
  Rounded(*card, Hex(kCard), true, 40);
  UiTransform& band = kit::Node(card, L()[kind + "/Card/Title"]);
  Rounded(band, Hex(kit::kTitleBand), false);
  kit::Title(band, L()[kind + "/Card/Title/Text"], title);
  return root;
}

// The panel component on a new frame.
template <class Panel>
Panel& Framed(const std::string& kind, const kit::Words& title, UiTransform*& card) {
  // The component sits on the root rather than the card, so the entity() of the panel is the whole
  // tree, which is what the builders return.
  return *PanelFrame(kind, title, card).entity().template Add<Panel>();
}

// A video button and, in its place, its grey twin (the row's name + "Gray").
void VideoPair(UiTransform& card, const std::string& row, const kit::Words& caption,
               engine::Ref<engine::ui::Button>& button, engine::Ref<engine::Entity>& gray) {
  // The twin has a row of its own, for example "UnlockPanel/Card/btn_AdGray" beside
  // "UnlockPanel/Card/btn_Ad". The two cover each other only while both rows hold the same place
  // and size, so move them together.
  button = &ButtonOf(card, row, kGreen, caption);
  gray = GreyTwin(card, row + "Gray", caption);
}

// A gun's picture with its level above and its name below.
void GunSlot(UiTransform& card, const std::string& kind, const std::string& prefix,
             engine::Ref<engine::ui::Image>& image, engine::Ref<engine::ui::Text>& name,
             engine::Ref<engine::ui::Text>& level) {
  // With kind "LevelUpPanel" and prefix "Left" the rows read are "LevelUpPanel/Card/LeftFrame",
  // "LevelUpPanel/Card/LeftFrame/LeftImage", "LevelUpPanel/Card/text_LeftLv" and
  // "LevelUpPanel/Card/text_LeftName". A new prefix needs all four in the layout.
  const std::string at = kind + "/Card/";
  UiTransform& frame = kit::Node(&card, L()[at + prefix + "Frame"]);
  Rounded(frame, Hex(kNight), false);
  auto& img = kit::Fill(kit::Node(&frame, L()[at + prefix + "Frame/" + prefix + "Image"]), Hex(kWhite));
  img.SetHitTestable(false);
  // Guns differ in proportions, so the picture is fitted inside its frame instead of being
  // stretched to fill it.
  img.SetPreserveAspect(true);
  image = &img;
  level = &kit::Label(card, L()[at + "text_" + prefix + "Lv"], 36, Hex(kGold), kit::Verbatim("Lv.1"));
  name = &kit::Label(card, L()[at + "text_" + prefix + "Name"], 30);
}

// Two gun slots with an arrow between them, then the ways to answer: pay, watch a video or keep
// the gun.
engine::Entity* BuildLevelUpPanel() {
  UiTransform* card = nullptr;
  auto* panel = &Framed<LevelUpPanel>("LevelUpPanel", kit::Key("FREE UPGRADE"), card);
  GunSlot(*card, "LevelUpPanel", "Left", panel->LeftImage, panel->text_LeftName, panel->text_LeftLv);
  GunSlot(*card, "LevelUpPanel", "Right", panel->RightImage, panel->text_RightName, panel->text_RightLv);
  kit::Label(*card, L()["LevelUpPanel/Card/Arrow"], 60, Hex(kGold), kit::Verbatim(">>"));
  // Put together by hand instead of with ButtonOf, because this face holds a caption, a price and
  // a diamond icon, so the caption needs its own row rather than the whole face.
  UiTransform& get = kit::Node(card, L()["LevelUpPanel/Card/btn_Get"]);
  Rounded(get, Hex(kBlue), true);
  kit::ButtonCaption(get, L()["LevelUpPanel/Card/btn_Get/Text"], kit::Key("UP"));
  panel->text_Diamond = &kit::Label(get, L()["LevelUpPanel/Card/btn_Get/text_Diamond"], 40, Hex(kCyan), kit::Verbatim("3"));
  // Aligned to the right, so the number's last digit stays in place when the price goes from 3 to
  // 12.
  panel->text_Diamond->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  kit::Tile(get, L()["LevelUpPanel/Card/btn_Get/DiamondIcon"], Hex(kWhite));
  panel->btn_Get = get.entity().Add<engine::ui::Button>();
  VideoPair(*card, "LevelUpPanel/Card/btn_Free", kit::Key("VIDEO UP"), panel->btn_Free, panel->btn_FreeGray);
  panel->btn_Close = &ButtonOf(*card, "LevelUpPanel/Card/btn_Close", kGrey, kit::Key("KEEP"));
  return &panel->entity();
}

// The new-gun panel's burst of light, registered as the game starts so a window has it up before
// the home screen's first frames.
std::shared_ptr<engine::Sprite> UnlockBurst() {
  // The drawing is passed as a function, so calling this does not itself draw anything; Registered
  // decides when to run it. Registration and BuildUnlockPanel both come here, so they share one
  // path and one set of drawing values.
  const std::string path = "ComResources/UI/UnlockBurst";
  return Registered(path, [&] { return LightBurst(path, 192, 12, Hex(kGold)); });
}

// Siblings are drawn in the order they are made, so the bursts come first, then the gun's frame,
// then the texts and buttons.
engine::Entity* BuildUnlockPanel() {
  UiTransform* card = nullptr;
  auto* panel = &Framed<UnlockPanel>("UnlockPanel", kit::Key("NEW GUN!"), card);
  // Two bursts of golden light, rays round a glow, behind the gun while the panel is open.
  const auto light = UnlockBurst();
  for (const char* side : {"CheerLeft", "CheerRight"}) {
    UiTransform& burst = kit::Node(card, L()[std::string("UnlockPanel/Card/") + side]);
    // The rows CheerLeft and CheerRight only give the two places. Both objects are then called
    // "Cheer", so they cannot be told apart by name; particleObjs keeps them, left before right.
    burst.entity().SetName("Cheer");
    kit::Fill(burst, Hex(kWhite), light, false).SetHitTestable(false);
    // Hidden until the panel turns them on through particleObjs.
    burst.entity().SetActive(false);
    panel->particleObjs.emplace_back(&burst.entity());
  }
  UiTransform& frame = kit::Node(card, L()["UnlockPanel/Card/IconFrame"]);
  Rounded(frame, Hex(kNight), false);
  auto& image = kit::Fill(kit::Node(&frame, L()["UnlockPanel/Card/IconFrame/Icon"]), Hex(kWhite));
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
  panel->Icon = &image;
  panel->text_Level = &kit::Label(*card, L()["UnlockPanel/Card/text_Level"], 44, Hex(kGold), kit::Verbatim("Lv.2"));
  panel->text_Name = &kit::Label(*card, L()["UnlockPanel/Card/text_Name"], 36);
  // The diamonds' count reads on from their icon.
  kit::Tile(*card, L()["UnlockPanel/Card/DiamondIcon"], Hex(kWhite));
  panel->text_Diamond = &kit::Label(*card, L()["UnlockPanel/Card/text_Diamond"], 48, Hex(kCyan), kit::Verbatim("× 0"));
  panel->text_Diamond->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  VideoPair(*card, "UnlockPanel/Card/btn_Ad", kit::Key("VIDEO: GET"), panel->btn_Ad, panel->btn_AdGray);
  panel->btn_Get = &ButtonOf(*card, "UnlockPanel/Card/btn_Get", kBlue, kit::Key("GET"));
  // The entity that kit::CloseButton hands back is asked for its Button with Get, not given a
  // second one with Add.
  panel->btn_Close = kit::CloseButton(*card, L()["UnlockPanel/Card/btn_Close"]).entity().Get<engine::ui::Button>();
  return &panel->entity();
}

// A single gun is shown, and it uses the "Left" slot's fields and rows although there is no right
// one.
engine::Entity* BuildGiftBoxPanel() {
  UiTransform* card = nullptr;
  auto* panel = &Framed<GiftBoxPanel>("GiftBoxPanel", kit::Key("GIFT BOX"), card);
  GunSlot(*card, "GiftBoxPanel", "Left", panel->LeftImage, panel->text_LeftName, panel->text_LeftLv);
  VideoPair(*card, "GiftBoxPanel/Card/btn_Free", kit::Key("VIDEO: OPEN"), panel->btn_Free, panel->btn_FreeGray);
  panel->btn_Close = kit::CloseButton(*card, L()["GiftBoxPanel/Card/btn_Close"]).entity().Get<engine::ui::Button>();
  return &panel->entity();
}

// The code must be 1 to 4, as the registration loop passes it, because code - 1 indexes the four
// body colours without a check. Code 4 gives "Box4" with the red body, isAdBox set and the "AD"
// mark.
engine::Entity* BuildBox(int code) {
  static constexpr std::array<unsigned, 4> kBodies = {kBlue, kGreen, kPurple, kRed};
  UiTransform& box = kit::Node(nullptr, L()["Box"]);
  box.entity().SetName("Box" + std::to_string(code));
  auto* script = box.entity().Add<BoxScript>();
  script->isAdBox = code == 4;
  // The script is on the root, while the picture and its Button are on a child, so code that looks
  // for the button must go down to "Box/Image".
  UiTransform& picture = kit::Node(&box, L()["Box/Image"]);
  kit::Fill(picture, Hex(kWhite)).SetSprite(BoxPicture(code, kBodies[static_cast<size_t>(code - 1)]));
  picture.entity().Add<engine::ui::Button>();
  if (script->isAdBox) kit::Label(picture, L()["Box/Image/AdMark"], 28, Hex(kGold), kit::Key("AD"));
  return &box.entity();
}

// What the runner's dump tells of the economy (on the controller's object) and of a box.
void DumpEconomy(const engine::Entity& e, nlohmann::json& out) {
  // Both tests run for an entity and neither excludes the other. One with neither component adds
  // nothing to the dump.
  if (const auto* c = e.Get<ComposeGameController>()) {
    const SaveDataCom& s = SaveDataCom::Instance();
    // ExtraGuns and SpaceUseList are tested before they are read, so a list that is not there is
    // written as an empty one.
    out["economy"] = {{"coins", s.CoinsNum},
                      {"offlineMoney", c->offlineMoney},
                      {"waitToOpen", c->waitToOpen},
                      {"speed", s.speed},
                      {"LastSpeedTime", s.LastSpeedTime},
                      {"income", s.income},
                      {"LastIncomeTime", s.LastIncomeTime},
                      {"NeedSendGunNum", s.NeedSendGunNum},
                      {"ExtraGuns", s.ExtraGuns ? *s.ExtraGuns : std::vector<int>{}},
                      {"SpaceUseList", s.SpaceUseList ? *s.SpaceUseList : std::vector<int>{}},
                      {"freeNum", c->freeNum},
                      {"FreshAirDropTime", c->FreshAirDropTime}};
  }
  if (const auto* box = e.Get<BoxScript>())
    out["box"] = {{"id", box->getid}, {"space", box->SpaceIndex()}, {"canClick", box->canClick}, {"ad", box->isAdBox}};
}

}  // namespace

void RegisterBoardPopupTemplates() {
  engine::DumpFields::Register("economy", DumpEconomy);
  // The lambda captures the code by value, so each template keeps its own number after the loop
  // has moved on.
  for (int code = 1; code <= 4; ++code)
    engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + std::to_string(code),
                                [code] { return BuildBox(code); });
  // Copied into a std::string because the folder is a string_view, which cannot be joined to a
  // literal with +.
  const std::string folder(kComPanelFolder);
  // Being under this folder is what puts a panel in the controller's list: ComPanelTemplatePaths
  // collects whatever is registered there.
  engine::Templates::Register(folder + "/LevelUpPanel", BuildLevelUpPanel);
  UnlockBurst();
  engine::Templates::Register(folder + "/UnlockPanel", BuildUnlockPanel);
  engine::Templates::Register(folder + "/GiftBoxPanel", BuildGiftBoxPanel);
}

// The effect is made before the "PopUpWindows" layer, so pop-ups are drawn over it. Anything added
// to the canvas after this call would lie above the pop-ups.
void PlaceBoardPopups(UiTransform& canvas, ComposeGameController& controller) {
  UiTransform& effect = kit::Node(&canvas, L()["OpenBoxParticle"]);
  Rounded(effect, Hex(kGold, 0.55f), false, 40);
  effect.entity().SetActive(false);
  controller.OpenBoxParticle = &effect.entity();
  kit::Stretch(&canvas, "PopUpWindows");
  // A list that already has panels is kept, since FillPanelList would clear it. Panel templates
  // registered after this point are not picked up.
  if (controller.PanelList.empty()) FillPanelList(controller, ComPanelTemplatePaths());
}

}  // namespace content
