#include "content/templates/BoardPopupTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/templates/ComPanelTemplates.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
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

using engine::Color;
using engine::Vector2;
using engine::ui::UiTransform;
using namespace palette;

constexpr int kBoxPixels = 160;

engine::Entity* Node(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent ? &parent->transform() : nullptr);
  e->SetLayer(5);
  auto& t = e->transformAs<UiTransform>();
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return e;
}

engine::ui::Image& Fill(engine::Entity* e, const Color& color, bool touch) {
  auto* image = e->Add<engine::ui::Image>();
  image->SetColor(color);
  image->SetHitTestable(touch);
  return *image;
}

// A rounded card or button face that keeps its corners at any size.
engine::ui::Image& Rounded(engine::Entity* e, const Color& color, bool touch, int radius = 30) {
  engine::ui::Image& image = Fill(e, color, touch);
  image.SetSprite(RoundedRect("ComResources/UI/PopupRound" + std::to_string(radius), radius * 3, radius));
  image.SetType(engine::ui::Image::Type::Sliced);
  return image;
}

engine::ui::Text& Label(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size, int fontSize,
                        const std::string& text, const Color& color = Color::White()) {
  engine::Entity* e = Node(parent, name, pos, size);
  auto* label = e->Add<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetBestFit(true);
  label->SetMinSize(fontSize / 2);
  label->SetColor(color);
  label->SetHitTestable(false);
  label->SetText(text);
  auto* outline = e->Add<engine::ui::Outline>();
  outline->SetEffectColor(Hex(kInk, 0.8f));
  outline->SetEffectDistance({2, -2});
  return *label;
}

engine::ui::Button& ButtonOf(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size, unsigned color,
                             const std::string& caption) {
  engine::Entity* e = Node(parent, name, pos, size);
  Rounded(e, Hex(color), true);
  Label(e, "Text", {0, 0}, {size.x - 16, size.y - 12}, 34, caption);
  return *e->Add<engine::ui::Button>();
}

// The grey copy of a video button, in its place, hidden until the button waits for a video.
engine::Entity* GreyTwin(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size,
                         const std::string& caption) {
  engine::Entity* e = Node(parent, name, pos, size);
  Rounded(e, Hex(kGrey), true);
  Label(e, "Text", {0, 0}, {size.x - 16, size.y - 12}, 34, caption);
  e->SetActive(false);
  return e;
}

// The panel's root (full screen), its dimmed backdrop and its card with a title band.
engine::Entity* PanelFrame(const std::string& kind, const std::string& title, Vector2 cardSize, engine::Entity*& card) {
  engine::Entity* root = engine::Entity::CreateWith<UiTransform>(kind);
  root->SetLayer(5);
  auto& rect = root->transformAs<UiTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  engine::Entity* shade = Node(root, "Shade", {0, 0}, {0, 0});
  shade->transformAs<UiTransform>().SetAnchors({0, 0}, {1, 1});
  Fill(shade, Color(0, 0, 0, 0.55f), true);
  card = Node(root, "Card", {0, 60}, cardSize);
  Rounded(card, Hex(kCard), true, 40);
  engine::Entity* band = Node(card, "Title", {0, cardSize.y / 2 - 60}, {cardSize.x - 40, 90});
  Rounded(band, Hex(kViolet), false);
  Label(band, "Text", {0, 0}, {cardSize.x - 80, 80}, 44, title, Hex(kGold));
  return root;
}

// A gun's picture with its level above and its name below.
void GunSlot(engine::Entity* card, const std::string& prefix, Vector2 pos, engine::Ref<engine::ui::Image>& image,
             engine::Ref<engine::ui::Text>& name, engine::Ref<engine::ui::Text>& level) {
  engine::Entity* frame = Node(card, prefix + "Frame", pos, {230, 230});
  Rounded(frame, Hex(kNight), false);
  engine::Entity* picture = Node(frame, prefix + "Image", {0, 0}, {200, 200});
  auto& img = Fill(picture, Color::White(), false);
  img.SetPreserveAspect(true);
  image = &img;
  level = &Label(card, "text_" + prefix + "Lv", {pos.x, pos.y + 145}, {200, 50}, 36, "Lv.1", Hex(kGold));
  name = &Label(card, "text_" + prefix + "Name", {pos.x, pos.y - 145}, {260, 50}, 30, "");
}

engine::Entity* BuildLevelUpPanel() {
  engine::Entity* card = nullptr;
  engine::Entity* root = PanelFrame("LevelUpPanel", "FREE UPGRADE", {900, 900}, card);
  auto* panel = root->Add<LevelUpPanel>();
  GunSlot(card, "Left", {-220, 120}, panel->LeftImage, panel->text_LeftName, panel->text_LeftLv);
  GunSlot(card, "Right", {220, 120}, panel->RightImage, panel->text_RightName, panel->text_RightLv);
  Label(card, "Arrow", {0, 120}, {120, 80}, 60, ">>", Hex(kGold));
  panel->btn_Get = &ButtonOf(card, "btn_Get", {-200, -250}, {340, 120}, kBlue, "");
  panel->text_Diamond = &Label(&panel->btn_Get->entity(), "text_Diamond", {30, 0}, {200, 80}, 40, "3", Hex(kCyan));
  panel->btn_Get->transform().Child("Text")->entity().Get<engine::ui::Text>()->SetText("UP");
  panel->btn_Get->transform().Child("Text")->entity().transformAs<UiTransform>().SetAnchoredPosition({-80, 0});
  panel->btn_Free = &ButtonOf(card, "btn_Free", {200, -250}, {340, 120}, kGreen, "VIDEO UP");
  panel->btn_FreeGray = GreyTwin(card, "btn_FreeGray", {200, -250}, {340, 120}, "VIDEO UP");
  panel->btn_Close = &ButtonOf(card, "btn_Close", {0, -390}, {300, 90}, kGrey, "KEEP");
  return root;
}

engine::Entity* BuildUnlockPanel() {
  engine::Entity* card = nullptr;
  engine::Entity* root = PanelFrame("UnlockPanel", "NEW GUN!", {860, 960}, card);
  auto* panel = root->Add<UnlockPanel>();
  // Two bursts of gold behind the gun, shown while the panel is open.
  for (const Vector2 at : {Vector2{-250, 200}, Vector2{250, 200}}) {
    engine::Entity* burst = Node(card, "Cheer", at, {150, 150});
    Rounded(burst, Hex(kGold, 0.6f), false, 75);
    burst->SetActive(false);
    panel->particleObjs.emplace_back(burst);
  }
  engine::Entity* frame = Node(card, "IconFrame", {0, 130}, {280, 280});
  Rounded(frame, Hex(kNight), false);
  engine::Entity* icon = Node(frame, "Icon", {0, 0}, {250, 250});
  auto& image = Fill(icon, Color::White(), false);
  image.SetPreserveAspect(true);
  panel->Icon = &image;
  panel->text_Level = &Label(card, "text_Level", {0, 310}, {300, 60}, 44, "Lv.2", Hex(kGold));
  panel->text_Name = &Label(card, "text_Name", {0, -50}, {500, 60}, 36, "");
  panel->text_Diamond = &Label(card, "text_Diamond", {0, -140}, {400, 70}, 48, "× 0", Hex(kCyan));
  panel->btn_Ad = &ButtonOf(card, "btn_Ad", {0, -270}, {420, 120}, kGreen, "VIDEO: GET");
  panel->btn_AdGray = GreyTwin(card, "btn_AdGray", {0, -270}, {420, 120}, "VIDEO: GET");
  panel->btn_Get = &ButtonOf(card, "btn_Get", {0, -400}, {300, 90}, kBlue, "GET");
  panel->btn_Close = &ButtonOf(card, "btn_Close", {370, 420}, {90, 90}, kRed, "X");
  return root;
}

engine::Entity* BuildGiftBoxPanel() {
  engine::Entity* card = nullptr;
  engine::Entity* root = PanelFrame("GiftBoxPanel", "GIFT BOX", {800, 860}, card);
  auto* panel = root->Add<GiftBoxPanel>();
  GunSlot(card, "Left", {0, 110}, panel->LeftImage, panel->text_LeftName, panel->text_LeftLv);
  panel->btn_Free = &ButtonOf(card, "btn_Free", {0, -250}, {420, 120}, kGreen, "VIDEO: OPEN");
  panel->btn_FreeGray = GreyTwin(card, "btn_FreeGray", {0, -250}, {420, 120}, "VIDEO: OPEN");
  panel->btn_Close = &ButtonOf(card, "btn_Close", {340, 380}, {90, 90}, kRed, "X");
  return root;
}

// A crate with a ribbon cross and a bow, in the box code's colour.
std::shared_ptr<engine::Sprite> BoxPicture(int code, unsigned body) {
  const std::string path = "ComResources/UI/Box" + std::to_string(code);
  if (auto known = engine::SpriteRegistry::Get(path)) return known;
  auto texture = std::make_shared<engine::Texture>(path, kBoxPixels, kBoxPixels, [body](engine::Texture& t) {
    const Color fill = Hex(body);
    const Color dark = Color::Lerp(Hex(body), Hex(kInk), 0.35f);
    const Color ribbon = Hex(kGold);
    for (int y = 0; y < kBoxPixels; ++y)
      for (int x = 0; x < kBoxPixels; ++x) {
        const bool inBody = x >= 14 && x < kBoxPixels - 14 && y >= 8 && y < 112;
        const bool inLid = x >= 6 && x < kBoxPixels - 6 && y >= 104 && y < 130;
        const float bowDx = std::fabs(static_cast<float>(x) - 80.0f);
        const bool inBow =
            y >= 128 && y < 156 && bowDx < 34 && std::fabs(static_cast<float>(y) - 142) < 14 - bowDx * 0.2f;
        if (!inBody && !inLid && !inBow) continue;
        const bool onRibbon = std::abs(x - 80) < 10 || (inBody && std::abs(y - 60) < 9);
        Color c = inLid ? dark : fill;
        if (onRibbon || inBow) c = ribbon;
        t.SetPixel(x, y, c);
      }
  });
  auto sprite = std::make_shared<engine::Sprite>(path, texture);
  engine::TextureRegistry::Register(path, texture);
  engine::SpriteRegistry::Register(path, sprite);
  return sprite;
}

engine::Entity* BuildBox(int code) {
  static constexpr std::array<unsigned, 4> kBodies = {kBlue, kGreen, 0x9B4DFF, kRed};
  engine::Entity* box = engine::Entity::CreateWith<UiTransform>("Box" + std::to_string(code));
  box->SetLayer(5);
  box->transformAs<UiTransform>().SetSizeDelta({170, 170});
  auto* script = box->Add<BoxScript>();
  script->isAdBox = code == 4;
  engine::Entity* picture = Node(box, "Image", {0, 0}, {170, 170});
  Fill(picture, Color::White(), true).SetSprite(BoxPicture(code, kBodies[static_cast<size_t>(code - 1)]));
  picture->Add<engine::ui::Button>();
  if (script->isAdBox) Label(picture, "AdMark", {50, -55}, {70, 44}, 28, "AD", Hex(kGold));
  return box;
}

// What the runner's dump tells of the economy (on the controller's object) and of a box.
void DumpEconomy(const engine::Entity& e, nlohmann::json& out) {
  if (const auto* c = e.Get<ComposeGameController>()) {
    const SaveDataCom& s = SaveDataCom::Instance();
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
  for (int code = 1; code <= 4; ++code)
    engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + std::to_string(code),
                                [code] { return BuildBox(code); });
  const std::string folder(kComPanelFolder);
  engine::Templates::Register(folder + "/LevelUpPanel", BuildLevelUpPanel);
  engine::Templates::Register(folder + "/UnlockPanel", BuildUnlockPanel);
  engine::Templates::Register(folder + "/GiftBoxPanel", BuildGiftBoxPanel);
}

void PlaceBoardPopups(UiTransform& canvas, ComposeGameController& controller) {
  engine::Entity* root = &canvas.entity();
  engine::Entity* effect = Node(root, "OpenBoxParticle", {0, 0}, {230, 230});
  Rounded(effect, Hex(kGold, 0.55f), false, 40);
  effect->SetActive(false);
  controller.OpenBoxParticle = effect;
  engine::Entity* layer = Node(root, "PopUpWindows", {0, 0}, {0, 0});
  layer->transformAs<UiTransform>().SetAnchors({0, 0}, {1, 1});
  if (controller.PanelList.empty()) FillPanelList(controller, ComPanelTemplatePaths());
}

}  // namespace content
