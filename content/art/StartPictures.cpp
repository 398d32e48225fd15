/*
 * Builds one list that pairs picture names with functions that make them. StartPictures runs the
 * group helpers once, on its first call, and each helper appends its entries to the same vector.
 * Building the list settles the names but draws nothing; a picture is made when a caller runs its
 * entry. Entries whose maker wants the name go through Add, and most of the others are pushed
 * straight in.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/art/Avatars.h"
#include "content/art/Catalogue.h"
#include "content/art/GunPictures.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"

namespace content {

namespace {

// Appends an entry whose maker is handed the very name it is listed under, so the two cannot drift
// apart. The stored function takes no arguments, which lets callers run entries of different kinds
// alike.
void Add(std::vector<CataloguePicture>& out, std::string name,
         std::function<std::shared_ptr<engine::Sprite>(const std::string&)> make) {
  // The name and the maker are copied into the closure because it outlives this call and the
  // helper's locals.
  out.push_back({name, [name, make] { return make(name); }});
}

// The icons panels built later wear: the padlock, the tips' and the reward panel's coin and
// diamond, the sound and vibration switches' symbols.
void PanelIcons(std::vector<CataloguePicture>& out) {
  // The same coin and diamond are listed under several names at different sizes, here 128 pixels
  // and below 70, so each name gets its own picture.
  Add(out, "ComResources/Tips/Coin", [](const std::string& n) { return CoinPicture(n, 128); });
  Add(out, "ComResources/Tips/Diamond", [](const std::string& n) { return DiamondPicture(n, 128); });
  Add(out, "ComResources/UI/RewardCoin", [](const std::string& n) { return CoinPicture(n, 70); });
  Add(out, "ComResources/UI/RewardDiamond", [](const std::string& n) { return DiamondPicture(n, 70); });
  Add(out, "ComResources/UI/Lock", [](const std::string& n) { return LockPicture(n, 128); });
  Add(out, "ComResources/UI/Speaker", [](const std::string& n) { return SpeakerPicture(n, 96, true); });
  Add(out, "ComResources/UI/Phone", [](const std::string& n) { return PhonePicture(n, 96, true); });
  // Gives four entries, SpeakerOn, PhoneOn, SpeakerOff and PhoneOff. The flag is captured by
  // value, since the loop variable is gone by the time a maker runs.
  for (const bool on : {true, false}) {
    Add(out, std::string("UI/Shooting/Speaker") + (on ? "On" : "Off"),
        [on](const std::string& n) { return SpeakerPicture(n, 96, on); });
    Add(out, std::string("UI/Shooting/Phone") + (on ? "On" : "Off"),
        [on](const std::string& n) { return PhonePicture(n, 96, on); });
  }
}

// The board's gun pictures and the four kinds' badges.
void Guns(std::vector<CataloguePicture>& out) {
  // Levels count from 1 up to and including kGunCount. The maker ignores the name it is handed and
  // goes by the captured level, so the number in the name and that level must stay the same.
  for (int level = 1; level <= kGunCount; ++level)
    Add(out, "ComResources/Gun/" + std::to_string(level),
        [level](const std::string&) { return MakeGunPicture(level); });
  // Pushed directly rather than through Add because the maker needs the kind, not the name.
  for (GunKind kind : {GunKind::Pistol, GunKind::Shot, GunKind::Sniper, GunKind::Submachine})
    out.push_back({GunKindName(kind), [kind] { return GunKindPicture(kind); }});
}

// The name button, the name editor and the leaderboards show them before any level ran.
void Avatars(std::vector<CataloguePicture>& out) {
  // AvatarPicture gives only a recipe, which MakePicture turns into a sprite when the entry runs.
  // Numbers start at 1 here too.
  for (int n = 1; n <= kAvatarCount; ++n) out.push_back({AvatarName(n), [n] { return MakePicture(AvatarPicture(n)); }});
}

// What the home screen and its board draw at once.
void Home(std::vector<CataloguePicture>& out) {
  using namespace palette;
  // Wrapped in MakePicture because this one returns a recipe; the others in this group return a
  // finished sprite.
  Add(out, "ComResources/UI/SpaceTile", [](const std::string& n) { return MakePicture(SpaceTilePicture(n)); });
  Add(out, "ComResources/UI/SpeedDial", [](const std::string& n) { return SpeedDialPicture(n, 110); });
  Add(out, "ComResources/UI/DialNeedle", [](const std::string& n) { return DialNeedlePicture(n, 80); });
  Add(out, "ComResources/UI/JumpTriangle", [](const std::string& n) { return DownTriangle(n, 40, 30, Hex(kGold)); });
  Add(out, "ComResources/UI/RedPoint",
      [](const std::string& n) { return Disc(n, kRedPointSize, 3, Hex(kRed), Hex(kWhite)); });
  Add(out, "ComResources/UI/SignInTick", [](const std::string& n) { return SignInTickPicture(n, 128); });
}

// The list pages' and forms' pieces, and the cards and title bands of the panels built on them.
void ListPages(std::vector<CataloguePicture>& out) {
  using namespace palette;
  // The name and the fill both come from the same rgb, so a face cannot be listed under another
  // colour's name. A form that needs a further colour needs it added to this list.
  for (const unsigned rgb : {kGreen, kGrey, kMist, kBlue, kRed, kGold, kWhite, kPurple})
    Add(out, FormFaceName(rgb), [rgb](const std::string& n) { return MakePicture(ListPagePicture(n, Hex(rgb))); });
  Add(out, "ComResources/UI/FormTick", [](const std::string& n) { return FormTickPicture(n, 96); });
  Add(out, "ComResources/UI/FormArrow", [](const std::string& n) { return DownTriangle(n, 48, 32, Hex(kViolet)); });
  // Nine frames with two parts each give 18 entries, such as ComResources/UI/SettingPanelCard and
  // ComResources/UI/SettingPanelBand. Card and band share one recipe and differ only in name.
  for (const char* frame : {"SettingPanel", "RankPanel", "ChartsPanel", "NameEditor", "BackDoorPanel", "ConfigPanel",
                            "StorePanel", "MissionPanel", "TimePropPanel"})
    for (const char* part : {"Card", "Band"})
      Add(out, std::string("ComResources/UI/") + frame + part,
          [](const std::string& n) { return MakePicture(PanelFramePicture(n)); });
  Add(out, "ComResources/UI/CloseRed", [](const std::string& n) { return MakePicture(ListPagePicture(n, Hex(kRed))); });
  // No fill is passed, so these come out in the default white, ready for tinting.
  for (const char* name : {"ComResources/UI/ListRow", "ComResources/UI/ListView"})
    Add(out, name, [](const std::string& n) { return MakePicture(ListPagePicture(n)); });
}

// The menu panels' buttons, tabs, bars, stars and prize pictures, shared by the panels that wear
// them.
void Panels(std::vector<CataloguePicture>& out) {
  using namespace palette;
  for (const char* name : {"BarBack", "BarFill", "StoreIconBg", "StoreBadge", "StoreLocked"})
    Add(out, std::string("ComResources/UI/") + name,
        [](const std::string& n) { return MakePicture(ListPagePicture(n)); });
  // Several names share a colour (TabOn and BtnGold, TabOff and BtnGrey) but keep separate
  // entries, so one can change without the other.
  const std::pair<const char*, unsigned> coloured[] = {
      {"TabOn", kGold}, {"TabOff", kGrey}, {"BtnBlue", kBlue}, {"BtnGrey", kGrey}, {"BtnGold", kGold}};
  for (const auto& [name, rgb] : coloured) {
    // A plain copy, because C++17 does not let a lambda capture a structured binding.
    const unsigned colour = rgb;
    Add(out, std::string("ComResources/UI/") + name,
        [colour](const std::string& n) { return MakePicture(ListPagePicture(n, Hex(colour))); });
  }
  Add(out, "ComResources/UI/StarGold",
      [](const std::string& n) { return StarPicture(n, 64, Hex(kGold), Hex(kDarkGold), 4); });
  Add(out, "ComResources/UI/StarGrey",
      [](const std::string& n) { return StarPicture(n, 64, Hex(kMist), Hex(kGrey), 4); });
  // Three names for the same coin at the same size, so each user can ask under its own name.
  for (const char* name :
       {"ComResources/UI/PanelCoin", "ComResources/UI/TimePropCoins", "ComResources/UI/StoreIncomeCard"})
    Add(out, name, [](const std::string& n) { return CoinPicture(n, 160); });
  Add(out, "ComResources/UI/PanelDiamond", [](const std::string& n) { return DiamondPicture(n, 160); });
  Add(out, "ComResources/UI/StoreDiscountCard",
      [](const std::string& n) { return StarPicture(n, 160, Hex(kRed), Hex(kWhite), 8); });
}

// The video and free-double marks (the buttons' size and the result panel's), the hint's and the
// guide's hand, the wheel's prize card and the income arrow.
void Rewards(std::vector<CataloguePicture>& out) {
  const std::string ui = "ComResources/UI/";
  out.push_back({ui + "VideoIcon", [] { return VideoIcon(); }});
  // The size is part of the name, so changing kResultIconSize renames this entry and the gift's;
  // whoever looks them up must build the name from the same constant.
  out.push_back({ui + "VideoIcon" + std::to_string(kResultIconSize), [] { return VideoIcon(kResultIconSize); }});
  out.push_back({ui + "FreeGift" + std::to_string(kResultIconSize), [] { return FreeGiftIcon(kResultIconSize); }});
  out.push_back({ui + "GuideFinger", [] { return PointingHand(); }});
  out.push_back({ui + "PrizeCard", [] { return PrizeCard(); }});
  out.push_back({ui + "RisingArrow", [] { return RisingArrow(); }});
}

}  // namespace

const std::vector<CataloguePicture>& StartPictures() {
  // A function-local static: the list is filled once, even if several threads call first together,
  // and the returned reference stays valid until the program's statics are destroyed.
  static const std::vector<CataloguePicture> pictures = [] {
    std::vector<CataloguePicture> out;
    // The order of these calls is the order of the list. Names are not checked for duplicates, so
    // a new entry must not repeat one from another group.
    PanelIcons(out);
    Guns(out);
    Avatars(out);
    Home(out);
    ListPages(out);
    Panels(out);
    Rewards(out);
    return out;
  }();
  return pictures;
}

}  // namespace content
