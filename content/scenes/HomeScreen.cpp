#include "content/scenes/HomeScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/guns/GunAssets.h"
#include "content/kit/UiKit.h"
#include "content/scenes/RunServices.h"
#include "content/templates/ADGiftTemplate.h"
#include "content/templates/AirDropPanelTemplate.h"
#include "content/templates/BoardTemplates.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/DeveloperPanelTemplates.h"
#include "content/templates/GoodCommentTemplate.h"
#include "content/templates/GuideTemplates.h"
#include "content/templates/GunSelectTemplates.h"
#include "content/templates/LuckyWheelTemplate.h"
#include "content/templates/MissionPanelTemplate.h"
#include "content/templates/NoDiamondTipsTemplate.h"
#include "content/templates/OfflinePanelTemplate.h"
#include "content/templates/PlayerLevelPanelTemplate.h"
#include "content/templates/RankPanelTemplate.h"
#include "content/templates/SettingPanelTemplate.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/SignInPanelTemplate.h"
#include "content/templates/SpeedPanelTemplate.h"
#include "content/templates/StaminaTemplates.h"
#include "content/templates/StorePanelTemplate.h"
#include "content/templates/StorePopTemplate.h"
#include "content/templates/TimePropPanelTemplate.h"
#include "content/templates/TipsTemplates.h"
#include "content/templates/VIPPanelTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/DisplayManager.h"
#include "foundation/ObjectPool.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/Droppable.h"
#include "panels/ChangeNamePanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("HomeScreen"); }

// The buy button's two looks and the experience bar's fill, drawn when the game starts.
constexpr const char* kBuyReady = "ComResources/UI/Button/Buy";
constexpr const char* kBuyShort = "ComResources/UI/Button/BuyShort";
constexpr const char* kBarPicture = "ComResources/UI/Bar";
constexpr int kBuyPictureSize = 128;

// The pictures the home screen draws at once, registered when the game starts.
std::shared_ptr<engine::Sprite> SpeedDialSprite() { return PictureNamed("ComResources/UI/SpeedDial"); }
std::shared_ptr<engine::Sprite> DialNeedleSprite() { return PictureNamed("ComResources/UI/DialNeedle"); }
std::shared_ptr<engine::Sprite> JumpTriangleSprite() { return PictureNamed("ComResources/UI/JumpTriangle"); }

engine::Entity* Button(UiTransform& parent, const std::string& row, const kit::Words& caption, unsigned color) {
  return &kit::IconButton(parent, L()[row], caption, Hex(color)).entity();
}

engine::ui::Image* RedPointOn(engine::Entity* button) {
  return kit::RedPoint(button->transformAs<UiTransform>()).Get<engine::ui::Image>();
}

// A mode button: its caption, the best score under it, the tickets on a badge and the lock over
// it all; placed hidden, the home screen reveals it.
engine::Entity* ModeButton(UiTransform& canvas, const std::string& name, const kit::Words& caption, unsigned color,
                           engine::Ref<engine::ui::Text>& best, engine::Ref<engine::ui::Text>& tickets) {
  UiTransform& b = kit::Tile(canvas, L()[name], Hex(color), true);
  b.entity().Add<engine::ui::Button>();
  kit::Label(b, L()[name + "/Text"], 26, Hex(kWhite), caption);
  best = &kit::Label(b, L()[name + "/Best"], 20);
  UiTransform& badge = kit::Tile(b, L()[name + "/Tickets"], Hex(kGold));
  tickets = &kit::Label(badge, L()[name + "/Tickets/Text"], 20, Hex(kInk));
  UiTransform& lock = kit::Tile(b, L()[name + "/Lock"], Hex(kInk, 0.55f));
  kit::Label(lock, L()[name + "/Lock/Text"], 24, Hex(kWhite), kit::Key("LOCK"));
  lock.entity().SetActive(false);
  b.entity().SetActive(false);
  return &b.entity();
}

engine::ui::Slider& ExperienceBar(UiTransform& parent) {
  UiTransform& bar = kit::Tile(parent, L()["StatusBar/LevelSlider"], Hex(kDeep));
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  engine::ui::Image& fillImage = kit::Fill(fill, Hex(kCyan));
  fillImage.SetHitTestable(false);
  fillImage.SetSprite(PictureFor(kBarPicture, 32).sprite);
  fillImage.SetType(engine::ui::Image::Type::Sliced);
  return kit::ReadingBar(bar, fill);
}

void StatusBar(UiTransform& canvas, ComposeUIManager& ui) {
  UiTransform& bar = kit::Tile(canvas, L()["StatusBar"], Hex(kCard, 0.9f));
  ui.text_Gold = &kit::Counter(bar, L()["StatusBar/CoinIcon"], L()["StatusBar/text_Gold"], Hex(kGold), 48, Hex(kGold));
  ui.CoinIcon = bar.Child("CoinIcon");
  ui.text_GoldSecond = &kit::Label(bar, L()["StatusBar/text_GoldSecond"], 28);
  ui.text_Diamond =
      &kit::Counter(bar, L()["StatusBar/DiamondIcon"], L()["StatusBar/text_Diamond"], Hex(kCyan), 44, Hex(kCyan));
  AddDiamondOffer(bar, L()["StatusBar/DiamondIcon"], L()["StatusBar/text_Diamond"]);
  UiTransform& badge = kit::Tile(bar, L()["StatusBar/LevelBadge"], Hex(kGreen));
  ui.text_Level = &kit::Label(badge, L()["StatusBar/LevelBadge/text_Level"], 44);
  ui.LevelSlider = &ExperienceBar(bar);
  // The stage number reads on from its caption, under the level bar.
  ui.text_NowLevel = &kit::Label(bar, L()["StatusBar/text_NowLevel"], 28);
  ui.text_NowLevel->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  kit::Label(bar, L()["StatusBar/NowLevelCaption"], 28, Hex(kWhite), kit::Key("STAGE"))
      .SetAlignment(engine::ui::TextAnchor::MiddleRight);
}

// The turning gun is drawn by its own camera before the canvas, so the display's card lets it
// show through and the canvas's backdrop leaves the card to the camera's clear of the same colour.
constexpr float kGunCardAlpha = 0.3f;
// The gun camera's view: narrow, so the turning gun keeps its shape; the reference screen's
// height spans the view at kGunDistance.
constexpr float kGunFieldOfView = 30.0f;
// Looking a little down on the turning gun.
const engine::Vector3 kGunTilt(-18, 0, 0);

// Keeps the reference screen's height spanning the gun camera's view at any window shape, as
// the expanding canvas keeps it on the screen: the gun stays in its card.
class ReferenceScreenLens : public engine::Component {
 public:
  ReferenceScreenLens() = default;
  ReferenceScreenLens(const ReferenceScreenLens&) = default;
  void OnCreate() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit() {
    auto* camera = entity().Get<engine::Camera>();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!camera || w <= 0 || h <= 0) return;
    const float scale = std::min(w / engine::Screen::kReferenceWidth, h / engine::Screen::kReferenceHeight);
    const float half = std::atan(std::tan(kGunFieldOfView * 0.5f * engine::math::kDeg2Rad) * h /
                                 (scale * engine::Screen::kReferenceHeight));
    camera->fieldOfView = 2 * half * engine::math::kRad2Deg;
  }
};

// The free part of the card: right of the GUNS button, between the title and the bonus line
// (reference pixels from the screen's centre, y up).
struct Box {
  engine::Vector2 centre, size;
};
Box GunRoom() {
  const kit::Placement& card = L()["CarBg"];
  const engine::Vector2 c = (card.anchor - engine::Vector2(0.5f)) *
                                engine::Vector2(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight) +
                            card.position;
  const kit::Placement& title = L()["CarBg/Title"];
  const kit::Placement& bonus = L()["CarBg/text_GunIncrease"];
  const kit::Placement& button = L()["CarBg/btn_Change"];
  const float left = c.x + button.position.x + button.size.x * 0.5f, right = c.x + card.size.x * 0.5f;
  const float bottom = c.y + bonus.position.y + bonus.size.y * 0.5f, top = c.y + title.position.y - title.size.y * 0.5f;
  return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
}

// The gun camera, its light and the display in front of it.
void PlaceGunDisplay() {
  constexpr float kMargin = 40;
  const Box room = GunRoom();
  const float span = std::max(room.size.x - kMargin, 1.0f);
  // Reference pixels a metre at the display's distance: its span fills the room's width.
  const float perMetre = span / kGunDisplaySpan;
  const float distance =
      engine::Screen::kReferenceHeight * 0.5f / (perMetre * std::tan(kGunFieldOfView * 0.5f * engine::math::kDeg2Rad));
  const engine::Vector3 origin(0, 0, 0);

  engine::Entity* eye = engine::Entity::Create("GunCamera");
  eye->transform().SetPosition(origin);
  auto* camera = eye->Add<engine::Camera>();
  camera->fieldOfView = kGunFieldOfView;
  camera->clearWithSkybox = false;
  camera->backgroundColor = Hex(kNight);
  camera->nearClip = distance * 0.5f;
  camera->farClip = distance * 2;
  eye->Add<ReferenceScreenLens>();

  // A level's fog and light would stay on otherwise.
  engine::RenderSettings::SetFog(false);
  // Lit as the flat pictures of the same guns (the board's, the carousels'): the same share of
  // ambient and the same light from the upper left front, so the display's gun shows as its
  // picture. The display's card lays a share of its colour over the gun, so the gun's own share
  // is lit that much brighter. The camera looks along +z: the pictures' z towards the viewer is
  // -z here.
  const float seen = 1 - kGunCardAlpha;
  const float ambient = engine::kFlatAmbient / seen;
  engine::RenderSettings::SetAmbientColor(engine::Color(ambient, ambient, ambient, 1));
  engine::Entity* sun = engine::Entity::Create("GunLight");
  const engine::Vector3 towards = engine::FlatLight();
  sun->transform().SetRotation(engine::math::LookRotation(-engine::Vector3(towards.x, towards.y, -towards.z)));
  sun->Add<engine::Light>()->intensity = (1 - engine::kFlatAmbient) / seen;

  engine::Entity* display = engine::Entity::Create("DisplayManager");
  display->transform().SetPosition(origin + engine::Vector3(room.centre / perMetre, distance));
  display->transform().SetEulerAngles(kGunTilt);
  display->Add<DisplayManager>();
}

// The canvas's backdrop in four pieces around the gun display's card, first under everything:
// each stays a clear of its pixels (the lower band over the last one too), and the card's own
// pixels are the gun camera's clear and the turning gun.
void BackdropAroundTheCard(UiTransform& canvas) {
  engine::Transform* whole = canvas.Child("Background");
  if (!whole) return;
  whole->entity().SetActive(false);
  const kit::Placement& card = L()["CarBg"];
  const engine::Vector2 a = card.anchor, lo = card.position - card.size * 0.5f, hi = card.position + card.size * 0.5f;
  struct Piece {
    const char* name;
    engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  };
  const Piece pieces[] = {
      {"BackgroundTop", {0, a.y}, {1, 1}, {0, hi.y}, {0, 0}},
      {"BackgroundLeft", {0, a.y}, {a.x, a.y}, {0, lo.y}, {lo.x, hi.y}},
      {"BackgroundRight", {a.x, a.y}, {1, a.y}, {hi.x, lo.y}, {0, hi.y}},
      {"BackgroundBottom", {0, 0}, {1, a.y}, {0, 0}, {0, lo.y}},
  };
  int index = 0;
  for (const Piece& piece : pieces) {
    UiTransform& t = kit::Stretch(&canvas, piece.name, piece.anchorMin, piece.anchorMax);
    t.SetOffsetMin(piece.offsetMin);
    t.SetOffsetMax(piece.offsetMax);
    kit::Fill(t, Hex(kNight)).SetHitTestable(false);
    t.SetSiblingIndex(index++);
  }
}

void GunDisplay(UiTransform& canvas, ComposeUIManager& ui) {
  BackdropAroundTheCard(canvas);
  PlaceGunDisplay();
  // The gun display takes drops ("CarBg"): the dropped gun becomes the shooting gun.
  UiTransform& display = kit::Tile(canvas, L()["CarBg"], Hex(kCard, kGunCardAlpha), true);
  display.entity().Add<Droppable>();
  ui.text_GunIncrease = &kit::Label(display, L()["CarBg/text_GunIncrease"], 32, Hex(kGold));
  // The game's name heads the display, below the stamina bar that shows over the top edge.
  kit::Label(display, L()["CarBg/Title"], 80, Hex(kGold), kit::Key("Zarnok"));
  // The gun selection opens from the display.
  ui.btn_Change = Button(display, "CarBg/btn_Change", kit::Key("GUNS"), kBlue);
  // The developer's level set-up, hidden until the back door takes its password.
  ui.btnConfig = Button(display, "CarBg/btnConfig", kit::Key("Home_Config"), kGrey);

  // Income and speed dial, with its pop-out.
  // The dial and its needle carry their colours in their pictures: the speed display tints them white.
  engine::Entity* dial = Button(canvas, "btn_ShowIncrease", kit::Words(), kWhite);
  dial->Get<engine::ui::Image>()->SetSprite(SpeedDialSprite());
  UiTransform& needle = kit::Tile(dial->transformAs<UiTransform>(), L()["btn_ShowIncrease/Pointer"], Hex(kWhite));
  auto* needleImage = needle.entity().Get<engine::ui::Image>();
  needleImage->SetSprite(DialNeedleSprite());
  ui.btn_ShowIncrease = dial;
  ui.Pointer = &needle;
  UiTransform& pop = kit::Tile(canvas, L()["InCreaseObj"], Hex(kDeep, 0.95f));
  ui.InCreaseObj = &pop.entity();
  ui.text_Income = &kit::Label(pop, L()["InCreaseObj/text_Income"], 34);
  ui.text_Speed = &kit::Label(pop, L()["InCreaseObj/text_Speed"], 34);
  ui.btn_HideIncrease = Button(canvas, "btn_HideIncrease", kit::Verbatim("X"), kRed);

  // Speed-boost button.
  engine::Entity* speed = Button(canvas, "btn_Double", kit::Words(), kGreen);
  ui.btn_Double = speed;
  ui.text_SpeedButton = speed->transform().Child("Text")->entity().Get<engine::ui::Text>();
  UiTransform& glow =
      kit::Tile(speed->transformAs<UiTransform>(), L()["btn_Double/btnSpeedParticle"], Hex(kGold, 0.35f));
  glow.SetAsFirstSibling();
  ui.btnSpeedParticle = &glow.entity();
  AddSpeedNeedle(speed->transformAs<UiTransform>());
}

// The player's avatar on a round face: it opens the name editor.
void NameButton(UiTransform& canvas, ComposeUIManager& ui) {
  UiTransform& button = kit::Tile(canvas, L()["btn_ChangeName"], Hex(kTeal), true);
  button.entity().Get<engine::ui::Image>()->SetSprite(PictureFor(kRoundButtonFace, 120).sprite);
  button.entity().Add<engine::ui::Button>();
  auto& head = kit::Fill(kit::Node(&button, L()["btn_ChangeName/HeadIcon"]), Hex(kWhite), nullptr, false);
  head.SetHitTestable(false);
  head.SetPreserveAspect(true);
  // The first avatar until the screen's set-up shows the saved one.
  if (const auto avatars = AvatarSprites(); !avatars.empty()) head.SetSprite(avatars.front());
  ui.HeadIcon = &head;
  kit::Localise(kit::Label(button, L()["btn_ChangeName/Text"], 26), "Home_Name");
  ui.btn_ChangeName = &button.entity();
}

// The limited-time gift's button, which the home screen keeps hidden.
void LimitGiftButton(UiTransform& canvas, ComposeUIManager& ui) {
  UiTransform& holder = kit::Node(&canvas, L()["giftLimitBtnTrans"]);
  ui.giftLimitBtnTrans = &holder;
  engine::Entity* button = Button(holder, "giftLimitBtnTrans/btn_GiftLimitTime", kit::Key("GIFT"), kRed);
  ui.btn_GiftLimitTime = button;
  UiTransform& face = button->transformAs<UiTransform>();
  ui.giftIcon = &kit::Tile(face, L()["giftLimitBtnTrans/btn_GiftLimitTime/giftIcon"], Hex(kRed)).entity();
  ui.moneyIcon = &kit::Tile(face, L()["giftLimitBtnTrans/btn_GiftLimitTime/moneyIcon"], Hex(kGold)).entity();
  ui.limitTimeText = &kit::Label(face, L()["giftLimitBtnTrans/btn_GiftLimitTime/limitTimeText"], 26);
}

void SideButtons(UiTransform& canvas, ComposeUIManager& ui) {
  ui.btn_Menu = Button(canvas, "btn_Menu", kit::Key("MENU"), kIndigo);
  ui.redPoint1 = RedPointOn(ui.btn_Menu.Get());
  UiTransform& menu = kit::Tile(canvas, L()["SideMenu"], Hex(kDeep, 0.95f));
  ui.SideMenu = &menu.entity();
  ui.btn_Shop = Button(menu, "SideMenu/btn_Shop", kit::Key("SHOP"), kGreen);
  ui.Store_RedPoint = &kit::RedPoint(ui.btn_Shop->transformAs<UiTransform>());
  ui.btn_Setting = Button(menu, "SideMenu/btn_Setting", kit::Key("SET"), kGrey);
  ui.btn_SignIn = Button(menu, "SideMenu/btn_SignIn", kit::Key("SIGN"), kBlue);
  ui.redPointCheckIn = RedPointOn(ui.btn_SignIn.Get());
  ui.btn_Mission = Button(menu, "SideMenu/btn_Mission", kit::Key("TASK"), kBlue);
  ui.redPointTask = RedPointOn(ui.btn_Mission.Get());
  ui.btn_Charts = Button(menu, "SideMenu/btn_Charts", kit::Key("Home_Charts"), kPurple);
  ui.btn_MenuClose = Button(canvas, "btn_MenuClose", kit::Verbatim("X"), kRed);
  ui.btn_Rank = Button(canvas, "btn_Rank", kit::Key("RANK"), kBlue);
  NameButton(canvas, ui);

  ui.btn_VIP = Button(canvas, "btn_VIP", kit::Key("VIP"), kGold);
  ui.VIP_RedPoint = &kit::RedPoint(ui.btn_VIP->transformAs<UiTransform>());
  ui.btn_Gift = Button(canvas, "btn_Gift", kit::Key("GIFT"), kRed);
  ui.btn_RotateWheel = Button(canvas, "btn_RotateWheel", kit::Key("WHEEL"), kPurple);
  UiTransform& grey = kit::Tile(canvas, L()["RotateWheel_Gray"], Hex(kGrey));
  kit::Label(grey, L()["RotateWheel_Gray/Text"], 26, Hex(kWhite), kit::Key("WHEEL"));
  ui.RotateWheel_Gray = &grey.entity();
  ui.btn_DailyAdGift = Button(canvas, "btn_DailyAdGift", kit::Key("AD"), kGreen);
  UiTransform& count =
      kit::Tile(ui.btn_DailyAdGift->transformAs<UiTransform>(), L()["btn_DailyAdGift/Count"], Hex(kRed));
  ui.text_DailyGiftNum = &kit::Label(count, L()["btn_DailyAdGift/Count/text_DailyGiftNum"], 24);

  // The air-drop button flies across, above the board.
  engine::Entity* air = Button(canvas, "btn_Airdrop", kit::Key("DROP"), kTeal);
  ui.btn_Airdrop = air;
  ui.LastPosObj = &kit::Node(&canvas, L()["LastPosObj"]).entity();
  air->SetActive(false);
  LimitGiftButton(canvas, ui);
}

void BottomBar(UiTransform& canvas, ComposeUIManager& ui) {
  kit::Tile(canvas, L()["BottomBar"], Hex(kCard, 0.9f));

  UiTransform& recycle = kit::Tile(canvas, L()["RecycleButton"], Hex(kWhite, 0.78431374f), true);
  recycle.entity().Add<Droppable>();
  kit::Tile(recycle, L()["RecycleButton/Bin"], Hex(kRed));
  kit::Label(recycle, L()["RecycleButton/Caption"], 26, Hex(kWhite), kit::Key("SELL"));
  ui.recyleButtonImage = &recycle.entity();

  // The manager swaps the button's picture as coins allow a purchase: green, or grey when short.
  UiTransform& buy = kit::Tile(canvas, L()["btn_Buy"], Hex(kWhite), true);
  auto* buyImage = buy.entity().Get<engine::ui::Image>();
  buyImage->SetSprite(PictureFor(kBuyReady, kBuyPictureSize).sprite);
  buyImage->SetType(engine::ui::Image::Type::Sliced);
  ui.Grey_sprite = PictureFor(kBuyShort, kBuyPictureSize).sprite;
  ui.btn_Buy = &buy.entity();
  UiTransform& icon = kit::Node(&buy, L()["btn_Buy/Image_Buy"]);
  auto& iconImage = kit::Fill(icon, Hex(kWhite));
  iconImage.SetHitTestable(false);
  iconImage.SetPreserveAspect(true);
  kit::Label(buy, L()["btn_Buy/Name"], 30);
  UiTransform& lv = kit::Tile(buy, L()["btn_Buy/LevelBg"], Hex(kGold));
  kit::Label(lv, L()["btn_Buy/LevelBg/Text"], 26, Hex(kInk));
  // The price in coins, the coin beside it.
  kit::Tile(buy, L()["btn_Buy/CoinIcon"], Hex(kWhite));
  ui.text_BuyMoney = &kit::Label(buy, L()["btn_Buy/Text"], 44, Hex(kGold));

  UiTransform& guide = kit::Tile(canvas, L()["noMoneyGuideObj"], Hex(kRed, 0.9f));
  kit::Label(guide, L()["noMoneyGuideObj/Text"], 28, Hex(kWhite), kit::Key("Need coins!"));
  ui.noMoneyGuideObj = &guide.entity();

  ui.btn_Start = Button(canvas, "btn_Start", kit::Key("START"), kGreen);
  // The mode buttons stand right of a full board, under the side buttons.
  ui.btn_Rally = ModeButton(canvas, "btn_Rally", kit::Key("RALLY"), kBlue, ui.text_RallyBest, ui.text_RallyTickts);
  ui.btn_Arena = ModeButton(canvas, "btn_Arena", kit::Key("ARENA"), kPurple, ui.text_ArenaBest, ui.text_ArenaTickts);
  // The marker bounces from its holder (above the start button) down towards the button.
  UiTransform& holder = kit::Node(&ui.btn_Start->transformAs<UiTransform>(), L()["btn_Start/StartMarker"]);
  UiTransform& jump = kit::Tile(holder, L()["btn_Start/StartMarker/JumpTriangle"], Hex(kWhite));
  jump.entity().Get<engine::ui::Image>()->SetSprite(JumpTriangleSprite());
  ui.JumpTriangle = &jump;

  UiTransform& store = kit::Tile(canvas, L()["smallPopStore"], Hex(kCard));
  kit::Label(store, L()["smallPopStore/Text"], 34, Hex(kWhite), kit::Key("Special offer"));
  ui.smallPopStore = &store;
  ui.smallPopStoreCloseBtn = Button(store, "smallPopStore/Close", kit::Verbatim("X"), kRed);
}

void BoardLayers(UiTransform& canvas, ComposeGameController& controller) {
  // Merged guns wait off the board (active, so their timers run) for their 0.3 s.
  controller.WaitToDesPool = &kit::Node(&canvas, L()["WaitToDesPool"]).entity();
  controller.ParticlePool = &kit::Node(&canvas, L()["ParticlePool"]).entity();
  UiTransform& effect = kit::Tile(canvas, L()["ComposeParticle"], Hex(kGold, 0.5f));
  effect.entity().SetActive(false);
  controller.ComposeParticle = &effect.entity();
  UiTransform& recover = kit::Tile(canvas, L()["RecoverParticle"], Hex(kRed, 0.5f));
  recover.entity().SetActive(false);
  controller.RecoverParticle = &recover.entity();
  // The drag picture follows the finger; it never takes the pointer, so a drop sees what is under it.
  UiTransform& drag = kit::Node(&canvas, L()["Image_Drag"]);
  auto& image = kit::Fill(drag, Hex(kWhite, 0.85f));
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
  drag.entity().SetActive(false);
  if (BowsManager* bows = controller.bowsManager.Get()) bows->Image_Drag = &drag.entity();
}

void Services() {
  PlaceRunServices();
  // The avatars of the name button, the name editor and the leaderboards, before any level ran.
  PlaceResource(false);
  if (!ObjectPool::Instance()) engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  PlaceTipsManager();
}

}  // namespace

void RegisterHomeScreenTemplates() {
  for (const char* look : {kBuyReady, kBuyShort}) PictureFor(look, kBuyPictureSize);
  PictureFor(kBarPicture, 32);
  SpeedDialSprite();
  DialNeedleSprite();
  JumpTriangleSprite();
  kit::RedPointSprite();
  RegisterStaminaTemplates();
  RegisterTipsTemplates();
  RegisterGunSelectTemplates();
  RegisterLuckyWheelTemplate();
  RegisterPlayerLevelPanelTemplate();
  RegisterSpeedPanelTemplate();
  RegisterGuideTemplates();
  RegisterGoodCommentTemplate();
  RegisterStorePopTemplate();
  RegisterADGiftTemplate();
  RegisterOfflinePanelTemplate();
  RegisterNoDiamondTipsTemplate();
  RegisterAirDropPanelTemplate();
  RegisterSignInPanelTemplate();
  RegisterVIPPanelTemplate();
  RegisterStorePanelTemplate();
  RegisterTimePropPanelTemplate();
  RegisterMissionPanelTemplate();
  RegisterRankPanelTemplates();
  RegisterSettingPanelTemplate();
  RegisterDeveloperPanelTemplates();
}

const std::vector<std::string>& HomeScreenStartPanels() {
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> out;
    for (const char* name : {"TutorialPanel", "PlayerLevelPanel", "StorePopPanel", "GoodCommentPanel", "ADGiftPanel"})
      out.push_back(std::string(kComPanelFolder) + "/" + name);
    return out;
  }();
  return panels;
}

ComposeUIManager& BuildHomeScreen(UiTransform& canvas, ComposeGameController& controller) {
  Services();
  UiTransform& root = kit::Node(&canvas, L()["ComposeUIManager"]);
  // The references are set before creation runs: creation hands the sell button to the controller.
  root.entity().SetActive(false);
  auto* ui = root.entity().Add<ComposeUIManager>();
  StatusBar(canvas, *ui);
  PlaceStaminaMeter(canvas);  // its bar under the status bar, below the pop-ups made later
  GunDisplay(canvas, *ui);
  SideButtons(canvas, *ui);
  BottomBar(canvas, *ui);
  BoardLayers(canvas, controller);
  // Over the home screen's widgets, under the panels opened later.
  ui->ChangeName = &BuildNameEditor(canvas).entity();
  root.entity().SetActive(true);
  return *ui;
}

}  // namespace content
