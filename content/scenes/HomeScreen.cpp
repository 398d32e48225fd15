#include "content/scenes/HomeScreen.h"

#include <string>

#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/scenes/RunServices.h"
#include "content/templates/BoardTemplates.h"
#include "content/templates/StaminaTemplates.h"
#include "content/templates/TipsTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ObjectPool.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/Droppable.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::UiTransform;
using namespace palette;

// A UI object at `pos` (reference pixels from the parent's centre, y up) of `size`.
engine::Entity* Node(UiTransform& parent, const std::string& name, Vector2 pos, Vector2 size) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, &parent);
  e->SetLayer(5);
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return e;
}

// A rounded tile in a colour; hit-testable when `touch`.
engine::Entity* Tile(UiTransform& parent, const std::string& name, Vector2 pos, Vector2 size, const Color& color,
                     bool touch = true) {
  engine::Entity* e = Node(parent, name, pos, size);
  // Flat fills read brighter than the board's dark tile picture.
  auto* image = e->Add<engine::ui::Image>();
  image->SetColor(color);
  image->SetHitTestable(touch);
  return e;
}

engine::ui::Text& Label(engine::Entity& parent, const std::string& name, Vector2 pos, Vector2 size, int fontSize,
                        const Color& color = Color::White(), const std::string& text = "") {
  engine::Entity* e = Node(parent.transformAs<UiTransform>(), name, pos, size);
  auto* label = e->Add<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetBestFit(true);
  label->SetMinSize(fontSize / 2);
  label->SetColor(color);
  label->SetHitTestable(false);
  label->SetText(text);
  auto* outline = e->Add<engine::ui::Outline>();
  outline->SetEffectColor(Color(0.13f, 0.13f, 0.13f, 0.8f));
  outline->SetEffectDistance({2, -2});
  return *label;
}

// A round-cornered icon button with a caption.
engine::Entity* IconButton(UiTransform& parent, const std::string& name, Vector2 pos, const std::string& caption,
                           unsigned color, float size = 120) {
  engine::Entity* e = Tile(parent, name, pos, {size, size}, Color::FromHex(color));
  e->Add<engine::ui::Button>();
  Label(*e, "Text", {0, 0}, {size - 10, size - 10}, 26, Color::White(), caption);
  return e;
}

// A red point on a button's top-right corner, shown when something waits there.
engine::Entity* RedPoint(engine::Entity& button, float buttonSize) {
  const float at = buttonSize / 2 - 12;
  engine::Entity* dot = Tile(button.transformAs<UiTransform>(), "RedPoint", {at, at}, {34, 34}, Color::White(), false);
  dot->Get<engine::ui::Image>()->SetSprite(
      Disc("ComResources/UI/RedPoint", 34, 3, Color::FromHex(kRed), Color::White()));
  dot->SetActive(false);
  return dot;
}

// A mode button: its caption, the best score under it, the tickets on a badge and the lock over
// it all; placed hidden, the home screen reveals it.
engine::Entity* ModeButton(UiTransform& canvas, const std::string& name, Vector2 pos, const std::string& caption,
                           unsigned color, engine::Ref<engine::ui::Text>& best,
                           engine::Ref<engine::ui::Text>& tickets) {
  engine::Entity* button = IconButton(canvas, name, pos, caption, color, 110);
  UiTransform& b = button->transformAs<UiTransform>();
  button->transform().Child("Text")->entity().transformAs<UiTransform>().SetAnchoredPosition({0, 12});
  best = &Label(*button, "Best", {0, -32}, {104, 30}, 20);
  engine::Entity* badge = Tile(b, "Tickets", {-44, 44}, {56, 36}, Color::FromHex(kGold), false);
  tickets = &Label(*badge, "Text", {0, 0}, {52, 32}, 20, Color::FromHex(kInk));
  engine::Entity* lock = Tile(b, "Lock", {0, 0}, {110, 110}, Color::FromHex(kInk, 0.55f), false);
  Label(*lock, "Text", {0, 12}, {100, 40}, 24, Color::White(), "LOCK");
  lock->SetActive(false);
  button->SetActive(false);
  return button;
}

engine::ui::Slider& ExperienceBar(UiTransform& parent, Vector2 pos, Vector2 size) {
  engine::Entity* bar = Tile(parent, "LevelSlider", pos, size, Color::FromHex(0x14163A), false);
  engine::Entity* fill = Tile(bar->transformAs<UiTransform>(), "Fill", {0, 0}, {0, 0}, Color::FromHex(kCyan), false);
  auto& fillRect = fill->transformAs<UiTransform>();
  fillRect.SetAnchors({0, 0}, {1, 1});
  fillRect.SetSizeDelta({0, 0});
  auto* slider = bar->Add<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(&fillRect);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return *slider;
}

void StatusBar(UiTransform& canvas, ComposeUIManager& ui) {
  engine::Entity* bar = Tile(canvas, "StatusBar", {0, 870}, {1000, 150}, Color::FromHex(kCard, 0.9f), false);
  UiTransform& b = bar->transformAs<UiTransform>();
  engine::Entity* coin = Tile(b, "CoinIcon", {-430, 20}, {70, 70}, Color::FromHex(kGold), false);
  ui.CoinIcon = &coin->transform();
  ui.text_Gold = &Label(*bar, "text_Gold", {-270, 20}, {240, 64}, 48, Color::FromHex(kGold));
  ui.text_GoldSecond = &Label(*bar, "text_GoldSecond", {-300, -45}, {300, 40}, 28);
  Tile(b, "DiamondIcon", {-60, 20}, {60, 60}, Color::FromHex(kCyan), false);
  ui.text_Diamond = &Label(*bar, "text_Diamond", {60, 20}, {160, 60}, 44, Color::FromHex(kCyan));
  engine::Entity* badge = Tile(b, "LevelBadge", {230, 20}, {90, 90}, Color::FromHex(kGreen), false);
  ui.text_Level = &Label(*badge, "text_Level", {0, 0}, {80, 80}, 44);
  ui.LevelSlider = &ExperienceBar(b, {380, 20}, {200, 30});
  ui.text_NowLevel = &Label(*bar, "text_NowLevel", {380, -40}, {200, 40}, 28);
  engine::Entity* head = Tile(b, "HeadIcon", {440, -45}, {1, 1}, Color::Clear(), false);
  ui.HeadIcon = head->Get<engine::ui::Image>();
}

void GunDisplay(UiTransform& canvas, ComposeUIManager& ui) {
  // The gun display takes drops ("CarBg"): the dropped gun becomes the shooting gun.
  engine::Entity* display = Tile(canvas, "CarBg", {0, 430}, {620, 480}, Color::FromHex(kCard, 0.8f));
  display->Add<Droppable>();
  ui.text_GunIncrease = &Label(*display, "text_GunIncrease", {0, -200}, {560, 50}, 32, Color::FromHex(kGold));
  // The game's name heads the display, below the stamina bar that shows over the top edge.
  Label(*display, "Title", {0, 170}, {560, 100}, 80, Color::FromHex(kGold), "Zarnok");

  // Income and speed dial, with its pop-out.
  // The dial and its needle carry their colours in their pictures: the speed display tints them white.
  engine::Entity* dial = IconButton(canvas, "btn_ShowIncrease", {-440, 690}, "", 0xFFFFFF, 110);
  dial->Get<engine::ui::Image>()->SetSprite(RoundedRect("ComResources/UI/SpeedDial", 110, 55, Hex(0x4B3FA0)));
  engine::Entity* needle = Tile(dial->transformAs<UiTransform>(), "Pointer", {0, 0}, {8, 80}, Color::White(), false);
  auto* needleImage = needle->Get<engine::ui::Image>();
  needleImage->SetSprite(RoundedRect("ComResources/UI/DialNeedle", 8, 4, Hex(kRed)));
  needleImage->SetType(engine::ui::Image::Type::Sliced);
  ui.btn_ShowIncrease = dial;
  ui.Pointer = &needle->transform();
  engine::Entity* pop = Tile(canvas, "InCreaseObj", {-300, 560}, {340, 160}, Color::FromHex(0x14163A, 0.95f), false);
  ui.InCreaseObj = pop;
  ui.text_Income = &Label(*pop, "text_Income", {0, 35}, {300, 50}, 34);
  ui.text_Speed = &Label(*pop, "text_Speed", {0, -35}, {300, 50}, 34);
  ui.btn_HideIncrease = IconButton(canvas, "btn_HideIncrease", {-140, 620}, "X", kRed, 60);

  // Speed-boost button.
  engine::Entity* speed = IconButton(canvas, "btn_Double", {440, 690}, "", kGreen, 130);
  ui.btn_Double = speed;
  ui.text_SpeedButton = speed->transform().Child("Text")->entity().Get<engine::ui::Text>();
  engine::Entity* glow = Tile(speed->transformAs<UiTransform>(), "btnSpeedParticle", {0, 0}, {150, 150},
                              Color::FromHex(kGold, 0.35f), false);
  glow->transform().SetAsFirstSibling();
  ui.btnSpeedParticle = glow;
}

void SideButtons(UiTransform& canvas, ComposeUIManager& ui) {
  ui.btn_Menu = IconButton(canvas, "btn_Menu", {-470, 180}, "MENU", 0x4B3FA0, 110);
  ui.redPoint1 = RedPoint(*ui.btn_Menu.Get(), 110)->Get<engine::ui::Image>();
  // Placed 217 left of where it opens: the menu slides out by that much.
  engine::Entity* menu = Tile(canvas, "SideMenu", {-547, -20}, {180, 560}, Color::FromHex(0x14163A, 0.95f), false);
  UiTransform& m = menu->transformAs<UiTransform>();
  ui.SideMenu = menu;
  ui.btn_Shop = IconButton(m, "btn_Shop", {0, 200}, "SHOP", kGreen, 110);
  ui.Store_RedPoint = RedPoint(*ui.btn_Shop.Get(), 110);
  ui.btn_Setting = IconButton(m, "btn_Setting", {0, 70}, "SET", kGrey, 110);
  ui.btn_SignIn = IconButton(m, "btn_SignIn", {0, -60}, "SIGN", kBlue, 110);
  ui.redPointCheckIn = RedPoint(*ui.btn_SignIn.Get(), 110)->Get<engine::ui::Image>();
  ui.btn_Mission = IconButton(m, "btn_Mission", {0, -190}, "TASK", kBlue, 110);
  ui.redPointTask = RedPoint(*ui.btn_Mission.Get(), 110)->Get<engine::ui::Image>();
  ui.btn_MenuClose = IconButton(canvas, "btn_MenuClose", {-250, 250}, "X", kRed, 60);
  ui.btn_Charts = IconButton(canvas, "btn_Charts", {-470, 50}, "RANK", kBlue, 110);

  ui.btn_VIP = IconButton(canvas, "btn_VIP", {470, 520}, "VIP", kGold, 110);
  ui.VIP_RedPoint = RedPoint(*ui.btn_VIP.Get(), 110);
  ui.btn_Gift = IconButton(canvas, "btn_Gift", {470, 390}, "GIFT", kRed, 110);
  ui.btn_RotateWheel = IconButton(canvas, "btn_RotateWheel", {470, 260}, "WHEEL", 0x9B4DFF, 110);
  engine::Entity* grey = Tile(canvas, "RotateWheel_Gray", {470, 260}, {110, 110}, Color::FromHex(kGrey), false);
  Label(*grey, "Text", {0, 0}, {100, 100}, 26, Color::White(), "WHEEL");
  ui.RotateWheel_Gray = grey;
  ui.btn_DailyAdGift = IconButton(canvas, "btn_DailyAdGift", {470, 130}, "AD", kGreen, 110);
  engine::Entity* count =
      Tile(ui.btn_DailyAdGift->transformAs<UiTransform>(), "Count", {40, 40}, {44, 44}, Color::FromHex(kRed), false);
  ui.text_DailyGiftNum = &Label(*count, "text_DailyGiftNum", {0, 0}, {40, 40}, 24);

  // The air-drop button flies across, above the board.
  engine::Entity* air = IconButton(canvas, "btn_Airdrop", {-470, -20}, "DROP", 0x2FA3C9, 100);
  ui.btn_Airdrop = air;
  ui.LastPosObj = Node(canvas, "LastPosObj", {470, -20}, {10, 10});
  air->SetActive(false);
}

void BottomBar(UiTransform& canvas, ComposeUIManager& ui) {
  Tile(canvas, "BottomBar", {0, -800}, {1040, 220}, Color::FromHex(kCard, 0.9f), false);

  engine::Entity* recycle = Tile(canvas, "RecycleButton", {-370, -800}, {170, 170}, Color(1, 1, 1, 0.78431374f));
  recycle->Add<Droppable>();
  Tile(recycle->transformAs<UiTransform>(), "Bin", {0, 10}, {90, 100}, Color::FromHex(kRed), false);
  Label(*recycle, "Caption", {0, -65}, {160, 36}, 26, Color::White(), "SELL");
  ui.recyleButtonImage = recycle;

  engine::Entity* buy = Tile(canvas, "btn_Buy", {0, -800}, {400, 190}, Color::FromHex(kGreen));
  UiTransform& b = buy->transformAs<UiTransform>();
  auto* buyImage = buy->Get<engine::ui::Image>();
  buyImage->SetSprite(SpaceTileSprite());  // the affordable look; without a sprite it reads grey-flat
  buyImage->SetType(engine::ui::Image::Type::Sliced);
  ui.btn_Buy = buy;
  engine::Entity* icon = Node(b, "Image_Buy", {-120, 10}, {140, 140});
  auto* iconImage = icon->Add<engine::ui::Image>();
  iconImage->SetHitTestable(false);
  iconImage->SetPreserveAspect(true);
  Label(*buy, "Name", {70, 50}, {240, 44}, 30);
  engine::Entity* lv = Tile(b, "LevelBg", {-160, 65}, {90, 44}, Color::FromHex(kGold), false);
  Label(*lv, "Text", {0, 0}, {86, 40}, 26, Color::FromHex(0x222222));
  ui.text_BuyMoney = &Label(*buy, "Text", {70, -20}, {240, 60}, 44, Color::FromHex(kGold));

  engine::Entity* guide = Tile(canvas, "noMoneyGuideObj", {0, -650}, {260, 70}, Color::FromHex(kRed, 0.9f), false);
  Label(*guide, "Text", {0, 0}, {250, 60}, 28, Color::White(), "Need coins!");
  ui.noMoneyGuideObj = guide;

  ui.btn_Start = IconButton(canvas, "btn_Start", {370, -800}, "START", kGreen, 170);
  // The mode buttons stand right of a full board, under the side buttons.
  ui.btn_Rally = ModeButton(canvas, "btn_Rally", {478, -330}, "RALLY", kBlue, ui.text_RallyBest, ui.text_RallyTickts);
  ui.btn_Arena =
      ModeButton(canvas, "btn_Arena", {478, -470}, "ARENA", 0x9B4DFF, ui.text_ArenaBest, ui.text_ArenaTickts);
  // The marker bounces from its holder (above the start button) down towards the button.
  engine::Entity* holder = Node(ui.btn_Start->transformAs<UiTransform>(), "StartMarker", {0, 130}, {40, 30});
  engine::Entity* jump =
      Tile(holder->transformAs<UiTransform>(), "JumpTriangle", {0, 0}, {40, 30}, Color::White(), false);
  jump->Get<engine::ui::Image>()->SetSprite(DownTriangle("ComResources/UI/JumpTriangle", 40, 30, Hex(kGold)));
  ui.JumpTriangle = &jump->transform();

  engine::Entity* store = Tile(canvas, "smallPopStore", {0, -480}, {520, 260}, Color::FromHex(kCard), false);
  Label(*store, "Text", {0, 40}, {480, 60}, 34, Color::White(), "Special offer");
  ui.smallPopStore = &store->transform();
  ui.smallPopStoreCloseBtn = IconButton(store->transformAs<UiTransform>(), "Close", {230, 100}, "X", kRed, 60);
}

void BoardLayers(UiTransform& canvas, ComposeGameController& controller) {
  // Merged guns wait off the board (active, so their timers run) for their 0.3 s.
  controller.WaitToDesPool = Node(canvas, "WaitToDesPool", {2000, 0}, {10, 10});
  controller.ParticlePool = Node(canvas, "ParticlePool", {0, 0}, {10, 10});
  engine::Entity* effect = Tile(canvas, "ComposeParticle", {0, 0}, {220, 220}, Color::FromHex(kGold, 0.5f), false);
  effect->SetActive(false);
  controller.ComposeParticle = effect;
  engine::Entity* recover = Tile(canvas, "RecoverParticle", {0, 0}, {200, 200}, Color::FromHex(kRed, 0.5f), false);
  recover->SetActive(false);
  controller.RecoverParticle = recover;
  // The drag picture follows the finger; it never takes the pointer, so a drop sees what is under it.
  engine::Entity* drag = Node(canvas, "Image_Drag", {0, 0}, {180, 180});
  auto* image = drag->Add<engine::ui::Image>();
  image->SetHitTestable(false);
  image->SetPreserveAspect(true);
  image->SetColor(Color(1, 1, 1, 0.85f));
  drag->SetActive(false);
  if (BowsManager* bows = controller.bowsManager.Get()) bows->Image_Drag = drag;
}

void Services() {
  PlaceRunServices();
  if (!ObjectPool::Instance()) engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  if (engine::Entity* meter = engine::Templates::Get(kStaminaBarTemplate)) engine::Clone(*meter);
  if (engine::Entity* tips = engine::Templates::Get(kTipsManagerTemplate)) engine::Clone(*tips);
}

}  // namespace

void RegisterHomeScreenTemplates() {
  RegisterStaminaTemplates();
  RegisterTipsTemplates();
}

ComposeUIManager& BuildHomeScreen(UiTransform& canvas, ComposeGameController& controller) {
  Services();
  engine::Entity* root = engine::Entity::CreateWith<UiTransform>("ComposeUIManager", &canvas);
  // The references are set before creation runs: creation hands the sell button to the controller.
  root->SetActive(false);
  auto* ui = root->Add<ComposeUIManager>();
  StatusBar(canvas, *ui);
  GunDisplay(canvas, *ui);
  SideButtons(canvas, *ui);
  BottomBar(canvas, *ui);
  BoardLayers(canvas, controller);
  root->SetActive(true);
  return *ui;
}

}  // namespace content
