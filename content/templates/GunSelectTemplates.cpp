/*
 * Builds the two gun selection panels and reads the gun table into the rows the in-fight carousel
 * shows. Frame lays out the card, the strip with its slot template and the select button, and
 * returns pointers to them in a Common; Wire adds the panel component and stores those pointers in
 * its fields. Each builder then adds what its own panel has besides. On the data side MakeBowsPool
 * reads the table, ReadBows goes through it row by row and ReadBow cell by cell, and the first
 * cell that fails stops the whole read with its row and column named.
 */
#include "content/templates/GunSelectTemplates.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/GunPictures.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/guns/GunAssets.h"
#include "content/kit/Rows.h"
#include "content/kit/SpareCaption.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/GunPropertyData.h"
#include "foundation/TableAsset.h"
#include "merge/ComposeGameController.h"
#include "panels/GunCarousel.h"
#include "panels/ScrollCanStop.h"
#include "panels/SelectPanel.h"
#include "panels/SelectPanel_InFight.h"
#include "panels/SetGunsProperty.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// Rows are looked up under the home panel's card, so kRows["btn_Close"] is the row
// SelectPanel/Card/btn_Close of the layout "GunSelect". The in-fight panel reads the same rows:
// moving one moves it in both panels.
constexpr kit::Rows kRows{"GunSelect", "SelectPanel/Card/"};

// One reading bar of the property box. The name in `row` serves two layout rows, the track's and,
// with "Caption" added, the caption's: "powerSlider" needs powerSliderCaption as well. The fill is
// stretched over the track as its child, and kit::ReadingBar joins the two into the slider that is
// returned.
engine::ui::Slider& Bar(UiTransform& box, const std::string& row, const kit::Words& caption, unsigned color) {
  kit::Label(box, kRows["PropertyBox/" + row + "Caption"], 30, Hex(kInk), caption, false);
  UiTransform& bar = kit::Tile(box, kRows["PropertyBox/" + row], Hex(kMist));
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  kit::Fill(fill, Hex(color)).SetHitTestable(false);
  return kit::ReadingBar(bar, fill);
}

// The box of the gun's figures: its component holds the three sliders and the bonus text, and is
// returned for the panel to keep in setGunsProperty.
SetGunsProperty& PropertyBox(UiTransform& card) {
  UiTransform& box = kit::Tile(card, kRows["PropertyBox"], Hex(kWhite));
  auto* property = box.entity().Add<SetGunsProperty>();
  property->powerSlider = &Bar(box, "powerSlider", kit::Key("POWER"), kRed);
  property->speedSlider = &Bar(box, "speedSlider", kit::Key("SPEED"), kGreen);
  property->weightSlider = &Bar(box, "weightSlider", kit::Key("WEIGHT"), kBlue);
  // The gun's bonus reads like the bars: its caption on the left, the figure where the bars begin.
  kit::Label(box, kRows["PropertyBox/lightingTextCaption"], 30, Hex(kInk), kit::Key("BONUS"), false);
  // The figure is verbatim, not a localisation key: "+0%" is just the text it starts with.
  property->lightingText =
      &kit::Label(box, kRows["PropertyBox/lightingText"], 40, Hex(kIndigo), kit::Verbatim("+0%"), false);
  property->lightingText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return *property;
}

// A padlock where a gun is locked.
void LockIcon(UiTransform& parent, const std::string& row) {
  kit::FittedPicture(parent, kRows[row], PictureNamed("ComResources/UI/Lock"));
}

// The slot template: the gun's picture, the lock over it; its button fires the centred model.
UiTransform& SlotTemplate(UiTransform& content) {
  UiTransform& item = kit::Node(&content, kRows["scroll/Content/Item"]);
  // Anchored to the left edge of the content at mid height, so a slot's x counts from where the
  // strip begins, whatever the content's width.
  item.SetAnchors({0, 0.5f}, {0, 0.5f});
  // The face and the picture are not hit-testable, so a finger on a slot reaches the strip behind
  // it, which takes the drags.
  kit::Fill(item, Hex(kNight), RoundedRect("ComResources/UI/GunSlot", 96, 32)).SetHitTestable(false);
  item.entity().Add<engine::ui::Button>();
  // The slot's own gun model, drawn on the canvas and outlined; the carousel hands it the model.
  auto* picture = kit::Node(&item, kRows["scroll/Content/Item/Picture"]).entity().Add<engine::ui::MeshImage>();
  picture->SetHitTestable(false);
  picture->SetPitch(20);
  // The model starts at the carousel's own resting angle; the constant is shared so that the two
  // cannot drift apart.
  picture->SetYaw(GunCarousel::kRestingYaw);
  auto* rim = picture->entity().Add<engine::ui::Outline>();
  rim->SetEffectColor(Hex(kInk));
  rim->SetEffectDistance({3, -3});
  // Made after the picture so that the dark tile and its padlock are drawn over the model.
  UiTransform& lock = kit::Tile(item, kRows["scroll/Content/Item/Lock"], Hex(kInk, 0.6f));
  LockIcon(lock, "scroll/Content/Item/Lock/Icon");
  kit::Label(lock, kRows["scroll/Content/Item/Lock/Text"], 36, Hex(kWhite), kit::Key("LOCK"));
  // The template itself is inactive, so it does not show as a slot of the strip.
  item.entity().SetActive(false);
  return item;
}

// What Frame hands to Wire and the builders: plain pointers into the entity tree under `root`,
// valid as long as that tree is. Frame sets every one of them.
struct Common {
  UiTransform* root = nullptr;
  UiTransform* card = nullptr;
  engine::Entity* close = nullptr;
  engine::Entity* select = nullptr;
  engine::ui::Text* name = nullptr;
  engine::ui::Text* level = nullptr;
  engine::ui::Text* inUse = nullptr;
  engine::ui::Text* locked = nullptr;
  engine::ui::Text* selectText = nullptr;
  UiTransform* scroll = nullptr;
  UiTransform* content = nullptr;
  UiTransform* item = nullptr;
  engine::Entity* particle = nullptr;
};

// The parts the two panels share, with `kind` as the name of the root entity and View as the type
// of the strip's scroll view. The panel component is not added here: Wire does that, and it needs
// the finished Common.
template <class View>
Common Frame(const std::string& kind) {
  Common c;
  // Both kinds share the layout rows of the home panel.
  kit::PanelFrame frame =
      kit::Panel(nullptr, "SelectPanel", kRows.layout(), "ComResources/UI/SelectPanel", kit::Key("CHOOSE GUN"));
  // The frame is built under the home panel's name, and the root gets its own kind's name
  // afterwards.
  frame.root->entity().SetName(kind);
  c.root = frame.root;
  c.card = frame.card;
  c.close = &kit::CloseButton(*c.card, kRows["btn_Close"]).entity();
  c.name = &kit::Label(*c.card, kRows["text_Name"], 48, Hex(kInk), kit::Words(), false);
  c.level = &kit::Label(*c.card, kRows["text_Level"], 40, Hex(kIndigo), kit::Words(), false);
  // The strip takes the finger anywhere on it: drags scroll it.
  UiTransform& scroll = kit::Tile(*c.card, kRows["scroll"], Hex(kCard), true);
  c.scroll = &scroll;
  UiTransform& content = kit::Node(&scroll, kRows["scroll/Content"]);
  // The pivot is on the left edge at mid height, so the content's x is the position of the strip's
  // beginning.
  content.SetPivot({0, 0.5f});
  c.content = &content;
  c.item = &SlotTemplate(content);
  auto* view = scroll.entity().Add<View>();
  view->SetContent(&content);
  view->SetVertical(false);
  // The scroll view does not hold the content to its ends.
  view->SetMovement(engine::ui::ScrollView::Movement::Unrestricted);
  UiTransform& button = kit::Node(c.card, kRows["btn_Select"]);
  kit::Fill(button, Hex(kWhite), RoundedRect("ComResources/UI/SelectButton", 96, 40));
  c.select = &button.entity();
  // The three captions lie on the one button, so they have to take turns: SELECT gives way to IN
  // USE or LOCKED.
  c.selectText = &kit::ButtonCaption(button, kRows["btn_Select/SelectBtnText"], kit::Key("SELECT"));
  c.inUse = &kit::ButtonCaption(button, kRows["btn_Select/HaveSelectTips"], kit::Key("IN USE"));
  c.locked = &kit::ButtonCaption(button, kRows["btn_Select/LockedTips"], kit::Key("LOCKED"));
  LockIcon(*c.locked->uiTransform(), "btn_Select/LockedTips/Icon");
  // A gun that is neither in use nor locked is one to choose: the button says so.
  auto* spare = button.entity().Add<SpareCaption>();
  spare->caption = &c.selectText->entity();
  spare->others = {&c.inUse->entity(), &c.locked->entity()};
  UiTransform& glow = kit::Tile(*c.card, kRows["selectParticle"], Hex(kGold, 0.4f));
  // The glow is hidden from the start; the panel gets it as selectParticle.
  glow.entity().SetActive(false);
  c.particle = &glow.entity();
  return c;
}

// Either kind of panel on the common frame, holding the parts both have.
template <class P>
P& Wire(const Common& c) {
  // The component goes on the root, and its fields take the entities, texts and views Frame has
  // made. A field that just one of the panels has is left to that panel's builder.
  auto* panel = c.root->entity().Add<P>();
  panel->btn_Close = c.close;
  panel->btn_Select = c.select;
  panel->text_Name = c.name;
  panel->text_Level = c.level;
  panel->HaveSelectTips = c.inUse;
  panel->LockedTips = c.locked;
  panel->Item = &c.item->entity();
  panel->Content = &c.content->entity();
  panel->scroll = &c.scroll->entity();
  // Finds the view by type, so Frame must have been called with ScrollCanStop as its View, as it
  // is in both builders.
  panel->scrollRect = c.scroll->entity().Get<ScrollCanStop>();
  panel->selectParticle = c.particle;
  return *panel;
}

// The home screen's panel: the common frame plus the power figure, the badge of the gun's kind and
// the property box.
engine::Entity* BuildSelectPanel() {
  Common c = Frame<ScrollCanStop>("SelectPanel");
  SelectPanel* panel = &Wire<SelectPanel>(c);
  panel->SelectBtnText = c.selectText;
  panel->text_GunPower = &kit::Label(*c.card, kRows["text_GunPower"], 40, Hex(kInk), kit::Words(), false);
  // The badge starts without a picture; the panel holds the four kinds' sprites set below to fill
  // it with.
  panel->image_Guntype = &kit::FittedPicture(*c.card, kRows["image_Guntype"], nullptr);
  // The kinds' badges are their first guns, so the badge reads as a pistol, a shotgun and so on.
  panel->sprite_Pistol = GunKindPicture(GunKind::Pistol);
  panel->sprite_Shot = GunKindPicture(GunKind::Shot);
  panel->sprite_Submachine = GunKindPicture(GunKind::Submachine);
  panel->sprite_Sniper = GunKindPicture(GunKind::Sniper);
  panel->setGunsProperty = &PropertyBox(*c.card);
  return &c.root->entity();
}

// The shooting level's panel: the common frame and the property box, without the power figure and
// the kind badge of the home panel.
engine::Entity* BuildSelectInFight() {
  // Its strip is stoppable too: the end of a drag snaps it (the panel's own scroll view is a
  // plain one by type).
  // The panel has no select caption of its own: the spare one names a gun to choose.
  Common c = Frame<ScrollCanStop>("SelectPanel_InFight");
  SelectPanel_InFight* panel = &Wire<SelectPanel_InFight>(c);
  panel->setGunsProperty = &PropertyBox(*c.card);
  return &c.root->entity();
}

// One number cell of the gun table, read whole and range-checked into the field's type: a cell
// that does not read names its row and column, and the table is refused.
template <class T>
bool Cell(const std::string& text, int row, const char* column, T& out, std::string& error) {
  // Blanks round the number are cut off here because std::from_chars does not skip them. A cell
  // that is empty or all blanks leaves first equal to last, and is reported as not a number.
  const size_t begin = text.find_first_not_of(" \t");
  const size_t end = text.find_last_not_of(" \t");
  const char* first = begin == std::string::npos ? text.data() : text.data() + begin;
  const char* last = begin == std::string::npos ? first : text.data() + end + 1;
  double value = 0;
  const auto [stop, ec] = std::from_chars(first, last, value);
  // The number must reach the end of the cell, so "12abc" is refused. std::from_chars also accepts
  // "inf" and "nan"; isfinite turns those away.
  const bool read = first != last && ec == std::errc() && stop == last && std::isfinite(value);
  // A whole number may be written with a fraction of zero: for an integral field "2.0" reads as 2,
  // while "2.5" is refused.
  const bool whole = !std::is_integral_v<T> || value == std::floor(value);
  // The range is checked before the cast, since casting a double that does not fit the type is
  // undefined. lowest() is used because min() of a floating type is its smallest positive value,
  // which would refuse zero and negatives.
  const bool inRange = value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                       value <= static_cast<double>(std::numeric_limits<T>::max());
  if (read && whole && inRange) {
    out = static_cast<T>(value);
    return true;
  }
  // The reasons are tested in this order because a cell that does not read has no value worth
  // judging: "abc" leaves 0, which is whole and in range. `out` keeps what it held.
  error = std::string(GunPropertyData::kAsset) + " row " + std::to_string(row) + " column " + column + ": \"" + text +
          (!read    ? "\" is not a number"
           : !whole ? "\" is not a whole number"
                    : "\" is out of range");
  return false;
}

// Fills one gun from its row, `number` being the row as counted in the messages. On false the gun
// may be half filled, so the caller must drop it, as ReadBows does.
bool ReadBow(const GunPropertyData& row, int number, CompoundInterface::Bow& bow, std::string& error) {
  bow.name = row.name;
  bow.planePrice = row.planePrice;
  // The model is looked up by the id's text as it stands in the table: the id "3" asks for the
  // template "3" in the guns' folder.
  bow.displayPrefab = engine::Templates::Get(std::string(kGunsPrefabFolder) + "/" + row.id);
  try {
    // This column goes through the merge game's own number reader, which reports a bad text by
    // throwing; the exception is turned into the same form of message as Cell writes.
    bow.totalPercycle = ComposeGameController::GetDouble(row.totalPercycle);
  } catch (const std::exception&) {
    error = std::string(GunPropertyData::kAsset) + " row " + std::to_string(number) + " column totalPercycle: \"" +
            row.totalPercycle + "\" is not a number";
    return false;
  }
  // The && stops at the first cell that fails, so `error` names that cell and no later one
  // overwrites it.
  return Cell(row.id, number, "id", bow.level, error) &&
         Cell(row.revenuecycle, number, "revenuecycle", bow.revenuecycle, error) &&
         Cell(row.profitPerSecond, number, "profitPerSecond", bow.profitPerSecond, error) &&
         Cell(row.mergeExp, number, "mergeExp", bow.mergeExp, error) &&
         Cell(row.planePriceCoefficient, number, "planePriceCoefficient", bow.planePriceCoefficient, error) &&
         Cell(row.diamondPrice, number, "diamondPrice", bow.diamondPrice, error) &&
         Cell(row.diamondReward, number, "diamondReward", bow.diamondReward, error);
}

}  // namespace

bool ReadBows(const std::vector<GunPropertyData>& rows, CompoundInterface::BowsPool& pool, std::string& error) {
  // The guns are gathered in a vector of their own and moved into the pool once every row has
  // read, so a bad row leaves the pool as it was. An empty table succeeds and empties the pool.
  std::vector<CompoundInterface::Bow> bows(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    if (!ReadBow(rows[i], static_cast<int>(i) + 1, bows[i], error)) return false;
  pool.allBows = std::move(bows);
  return true;
}

std::shared_ptr<CompoundInterface::BowsPool> MakeBowsPool() {
  auto pool = std::make_shared<CompoundInterface::BowsPool>();
  std::vector<GunPropertyData> rows;
  std::string error;
  // ReadBows runs only if the table was read. Either failure is logged once, and the caller still
  // gets a pool, an empty one, never null.
  if (!TableAsset::ReadTable<GunPropertyData>(rows, error) || !ReadBows(rows, *pool, error))
    engine::Log::Error("Table refused: the level's gun rows: " + error);
  return pool;
}

void RegisterGunSelectTemplates() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/SelectPanel", BuildSelectPanel);
  engine::Templates::Register(kSelectInFightTemplate, BuildSelectInFight);
}

}  // namespace content
