/*
 * Runs a shop with a page of guns and a page of privileges. Init builds the rows once and listens
 * for the video event; each opening then starts OpenPage, which shows the current page after a
 * short delay and refreshes it. KindOf decides whether a gun is free, sold for coins, sold for
 * diamonds or locked, and since both RefreshRow and BuyGun ask it, the look of a row and the
 * effect of a tap follow one rule. Paid guns are handed out through AfterGunBought, free ones
 * through CallBack after a video.
 */
#include "panels/StorePanel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "engine/platform/DateTime.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "merge/SpacesManager.h"
#include "panels/ListWindow.h"
#include "panels/RowParts.h"

namespace {

// Each routine is stopped by its name before it is started again, which keeps a single one of each
// running.
constexpr const char* kPageRoutine = "OpenPage";
constexpr const char* kVideoRoutine = "WaitToShowVideo";

void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}

void Notice(TipsType type) {
  if (TipsManager* tips = TipsManager::Instance()) tips->TipsString(type, engine::Color::White());
}

void Offer(TipsType type) {
  if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(type);
}

}  // namespace

// The references, pictures and current page are taken over. The built rows and the controller's
// tables are not, so a copy gets them from its own Init.
StorePanel::StorePanel(const StorePanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Weapon(other.btn_Weapon),
      btn_Privilege(other.btn_Privilege),
      WeaponPanel(other.WeaponPanel),
      PrivilegePanel(other.PrivilegePanel),
      WeaponItem(other.WeaponItem),
      PrivilegeItem(other.PrivilegeItem),
      Card1Sprite(other.Card1Sprite),
      Card2Sprite(other.Card2Sprite),
      weaponContent(other.weaponContent),
      privilegeContent(other.privilegeContent),
      WhitchPanel(other.WhitchPanel),
      yellowImage(other.yellowImage),
      grewImage(other.grewImage),
      yellowBtnImage(other.yellowBtnImage),
      grewBtnImage(other.grewBtnImage),
      blueBtnImage(other.blueBtnImage) {}

// The order of the tests matters: free comes before coins, and coins before diamonds. AdGift
// counts guns from 1 and `id` from 0, hence the + 1; the first number of each list is a limit that
// is itself excluded. With AdGift 5, coinsBuy starting at 3 and diamondBuy at 6, ids 0 to 2 cost
// coins, 3 and 5 cost diamonds, 4 is free and 6 is locked.
StorePanel::RowKind StorePanel::KindOf(int id, const CompoundInterface::QuickBuyData* row) {
  // Without a quick-buy row nothing can be sold, so the gun counts as locked.
  if (!row) return RowKind::Locked;
  if (id + 1 == row->AdGift) return RowKind::Free;
  if (!row->coinsBuy.empty() && id < row->coinsBuy.front()) return RowKind::Coins;
  if (!row->diamondBuy.empty() && id < row->diamondBuy.front()) return RowKind::Diamond;
  return RowKind::Locked;
}

// Up to level 5 the list stays at its top. From level 6 on it moves one row pitch per level, less
// kShownRows, which is subtracted as a distance and not as a number of rows.
float StorePanel::WeaponScroll(int maxGunLevel) {
  return maxGunLevel >= 6 ? static_cast<float>(maxGunLevel) * kRowPitch - kShownRows : 0;
}

// The first card whose name contains the level's digits is taken, so the order of the list counts.
// The result points into `cards` and is good only while that vector is unchanged; nullptr means no
// name matched.
const CardBuffInfo* StorePanel::CardNamed(const std::vector<CardBuffInfo>& cards, int level) {
  const std::string digits = std::to_string(level);
  for (const CardBuffInfo& card : cards)
    if (card.name.find(digits) != std::string::npos) return &card;
  return nullptr;
}

void StorePanel::OnFirstFrame() { Init(); }

void StorePanel::Init() {
  if (inited_) return;
  inited_ = true;
  // Taken before the rows are built, because RefreshRow already needs the quick-buy pool and the
  // discount cards.
  if (const ComposeGameController* c = ComposeGameController::Instance()) {
    quickBuyPool = c->QuickBuyPool;
    buff1CardPool = c->card1List;
    buff2CardPool = c->card2List;
  }
  PressWhileOpen(btn_Close, &StorePanel::Close);
  engine::Ref<StorePanel> self(this);
  for (const auto& tabPage : {std::pair{btn_Weapon, kWeapons}, std::pair{btn_Privilege, kPrivileges}}) {
    const auto page = tabPage.second;  // clang 14 cannot capture a structured binding
    UIEventListener::OnPress(tabPage.first ? &tabPage.first->entity() : nullptr, [self, page] {
      // The Ref covers a panel that is gone, and Open covers one that still exists but is closed;
      // in both cases the press does nothing.
      if (StorePanel* p = self.Get(); p && p->Open()) p->ShowPage(page);
    });
  }
  // The leading `::` is needed because CallBack inside this class is the method, not the template.
  ComEventCenter::AddListener<>(ComEventTypeEnum::VideoStoreSend, ::CallBack<>(this, &StorePanel::CallBack));
  listening_ = true;
  // The lists are found as the parents of the row templates, which must happen before the build
  // calls below use them.
  if (WeaponItem) weaponContent = WeaponItem->transform().parent();
  if (PrivilegeItem) privilegeContent = PrivilegeItem->transform().parent();
  Show(PrivilegePanel, false);
  BuildWeapons();
  BuildPrivileges();
  SaveDataCom& save = SaveDataCom::Instance();
  LastOpenLevel = save.MaxGunLevel;
  save.LastWatchAdGiveGubTime = engine::DateTime::Now();
}

void StorePanel::OnDestroyed() {
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::VideoStoreSend, ::CallBack<>(this, &StorePanel::CallBack));
  listening_ = false;
}

void StorePanel::OnEnter() {
  // The first push runs before the panel's first frame: the rows are built here already.
  Init();
  PanelBase::OnEnter();
  // An earlier OpenPage may still be in its delay when the panel is opened again; left running, it
  // would show and scroll the pages a second time.
  StopRoutines(kPageRoutine);
  StartRoutine(kPageRoutine, [this] { return OpenPage(); });
}

void StorePanel::OnPause() { PanelBase::OnPause(); }
void StorePanel::OnResume() { PanelBase::OnResume(); }
void StorePanel::OnExit() { PanelBase::OnExit(); }

// Both pages stay hidden during the delay, then the one named by WhitchPanel appears, so the panel
// reopens on the page last chosen. The save is read after the delay, so scrolling and rows follow
// the level and balance of that moment.
engine::Routine StorePanel::OpenPage() {
  Show(WeaponPanel, false);
  Show(PrivilegePanel, false);
  co_await engine::Wait::Seconds(kPageDelay);
  Show(WeaponPanel, WhitchPanel == kWeapons);
  Show(PrivilegePanel, WhitchPanel != kWeapons);
  ListWindow::ScrollList(privilegeContent.Get(), 0);
  ListWindow::ScrollList(weaponContent.Get(), WeaponScroll(SaveDataCom::Instance().MaxGunLevel));
  RefreshWeapons();
  RefreshCardButtons();
}

void StorePanel::ShowPage(int which) {
  // A number other than kPrivileges falls back to the weapons page, so one of the two pages is
  // always chosen.
  WhitchPanel = which == kPrivileges ? kPrivileges : kWeapons;
  const bool weapons = WhitchPanel == kWeapons;
  Show(WeaponPanel, weapons);
  Show(PrivilegePanel, !weapons);
  // The chosen tab gets the yellow picture and the other one the grew picture.
  RowParts::SetButtonSprite(btn_Weapon.Get(), weapons ? yellowImage : grewImage);
  RowParts::SetButtonSprite(btn_Privilege.Get(), weapons ? grewImage : yellowImage);
  ComAudio::Play(AudioType::Click);
}

void StorePanel::Close() {
  Show(WeaponPanel, false);
  Show(PrivilegePanel, false);
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

// ---- Weapons ----

void StorePanel::BuildWeapons() {
  const ComposeGameController* c = ComposeGameController::Instance();
  if (!WeaponItem || !weaponContent || !c) {
    engine::Log::Error("StorePanel: no gun row template, list or controller; the weapons page stays empty");
    return;
  }
  // The smaller count wins: a short table is not read past its end, and a longer one shows its
  // first kGunRows guns.
  const int rows = std::min(kGunRows, static_cast<int>(c->gunPropertyDatas.size()));
  if (rows < kGunRows) engine::Log::Error("StorePanel: the gun table has " + std::to_string(rows) + " rows");
  engine::Ref<StorePanel> self(this);
  for (int i = 0; i < rows; ++i) {
    engine::Transform* row = ListWindow::CopyRow(*WeaponItem, *weaponContent, std::to_string(i));
    if (!row) continue;
    // RefreshRow and BuyGun use the gun's id as the index into this list, so rows have to be added
    // in the order of the gun table.
    weaponList.emplace_back(&row->entity());
    const GunPropertyData& gun = c->gunPropertyDatas[static_cast<size_t>(i)];
    RowParts::SetText(*row, "ItemName", RowParts::Localised(gun.name));
    RowParts::SetText(*row, "ID", gun.id);
    if (engine::ui::Button* buy = RowParts::Button(*row, "BuyButton")) {
      // `i` is captured by value, so each button keeps the id of its own gun after the loop has
      // moved on.
      buy->onClick().Add([self, i] {
        if (StorePanel* p = self.Get(); p && p->Open()) p->BuyGun(i);
      });
      RowParts::SetButtonSprite(buy, blueBtnImage);
    }
    // Has to follow the emplace_back above, since RefreshRow finds the row through weaponList.
    RefreshRow(i);
  }
  ListWindow::ArrangeList(weaponContent.Get());
}

void StorePanel::SetRowIcon(engine::Transform& row, int id) const {
  const ComposeGameController* c = ComposeGameController::Instance();
  engine::ui::Image* icon = RowParts::Image(row, "Icon");
  if (!icon || !c || id >= static_cast<int>(c->gunPropertyDatas.size())) return;
  // -1 means no usable picture. std::stoi throws on text without a leading number or on one too
  // large for int; the icon then keeps the sprite it had, but its colour is still set below.
  int picture = -1;
  try {
    picture = std::stoi(c->gunPropertyDatas[static_cast<size_t>(id)].resourceID);
  } catch (const std::exception&) {
    engine::Log::Error("StorePanel: gun " + std::to_string(id) + " has no picture number");
  }
  if (picture >= 0 && picture < static_cast<int>(c->Sprite_Gun.size()))
    icon->SetSprite(c->Sprite_Gun[static_cast<size_t>(picture)]);
  // Guns not reached yet show as black shapes: with MaxGunLevel 3, ids 0 to 2 are in full colour
  // and id 3 onwards is black.
  icon->SetColor(id < SaveDataCom::Instance().MaxGunLevel ? engine::Color::White() : engine::Color::Black());
}

void StorePanel::SetDiscountBadge(engine::Transform& row) const {
  const int level = SaveDataCom::Instance().Card2Level;
  // Level 0 means that no card is owned: the badge is hidden and nothing is logged. Another level
  // without a matching card hides it too, but logs an error.
  const CardBuffInfo* card = level != 0 ? CardNamed(buff2CardPool, level) : nullptr;
  if (level != 0 && !card) engine::Log::Error("StorePanel: no discount card for level " + std::to_string(level));
  RowParts::Show(row, "DiscountBg", card != nullptr);
  if (card) RowParts::SetText(row, "DiscountBg/Text", card->discount + "%");
}

void StorePanel::RefreshWeapons() {
  for (size_t i = 0; i < weaponList.size(); ++i) RefreshRow(static_cast<int>(i));
}

void StorePanel::RefreshRow(int id) {
  // An id outside the list and a row that no longer exists both end in nullptr, and the refresh is
  // skipped.
  engine::Entity* entity = id >= 0 && id < static_cast<int>(weaponList.size()) ? weaponList[id].Get() : nullptr;
  const ComposeGameController* c = ComposeGameController::Instance();
  if (!entity || !c) return;
  engine::Transform& row = entity->transform();
  const SaveDataCom& save = SaveDataCom::Instance();
  SetRowIcon(row, id);
  SetDiscountBadge(row);
  // The quick-buy row is chosen by the player's level, not by this gun, so a new level can change
  // the kind of many rows at once. After a level change RefreshWeapons is needed, not a refresh of
  // one row.
  const RowKind kind = KindOf(id, quickBuyPool ? quickBuyPool->ForMaxGunLevel(save.MaxGunLevel) : nullptr);
  engine::ui::Button* buy = RowParts::Button(row, "BuyButton");
  RowParts::Show(row, "BuyButton/FreeImage", kind == RowKind::Free);
  RowParts::Show(row, "BuyButton/CoinsImage", kind == RowKind::Coins);
  RowParts::Show(row, "BuyButton/DiamondImage", kind == RowKind::Diamond);
  // The three price pictures are children of the button, so hiding it for a locked gun hides them
  // as well; "Unlocked" is shown in its place.
  RowParts::Show(row, "BuyButton", kind != RowKind::Locked);
  RowParts::Show(row, "Unlocked", kind == RowKind::Locked);
  const GunPropertyData& gun = c->gunPropertyDatas[static_cast<size_t>(id)];
  switch (kind) {
    case RowKind::Free:
      RowParts::SetText(row, "BuyButton/FreeImage/Text", RowParts::Localised("FREEGET"));
      RowParts::SetButtonSprite(buy, yellowBtnImage);
      break;
    case RowKind::Coins: {
      const double price = c->GetCoinPrice(id);
      RowParts::SetText(row, "BuyButton/CoinsImage/BuyMoneyText", ComposeGameController::GetString(price));
      // Buyable when the price is at most the coins, as the purchase itself decides.
      RowParts::SetButtonSprite(buy, price <= save.CoinsNum ? blueBtnImage : grewBtnImage);
      break;
    }
    case RowKind::Diamond:
      // The table's text is shown as it stands; it is read as a number only in BuyGun.
      RowParts::SetText(row, "BuyButton/DiamondImage/BuyDiamondText", gun.diamondPrice);
      RowParts::SetButtonSprite(buy, blueBtnImage);
      break;
    case RowKind::Locked:
      RowParts::SetText(row, "Unlocked/Text", RowParts::Localised("locked"));
      break;
  }
}

// `out` is written only on success. On false the caller must stop before charging, as BuyGun does.
bool StorePanel::PriceOf(const std::string& text, double& out) {
  try {
    out = ComposeGameController::GetDouble(text);
    return true;
  } catch (const std::exception&) {
    engine::Log::Error("StorePanel: a price that is not a number: " + text);
    return false;
  }
}

// A missing controller or spaces manager counts as no room, so a paid gun is refused rather than
// sold.
bool StorePanel::HasFreeSpace() const {
  const ComposeGameController* c = ComposeGameController::Instance();
  SpacesManager* spaces = c ? c->spacesManager.Get() : nullptr;
  return spaces && !spaces->GetUnoccupied().empty();
}

void StorePanel::BuyGun(int id) {
  ComposeGameController* c = ComposeGameController::Instance();
  // When built, weaponList has no more rows than the gun table, so this check also covers the
  // index into gunPropertyDatas below.
  if (!c || id < 0 || id >= static_cast<int>(weaponList.size())) return;
  SaveDataCom& save = SaveDataCom::Instance();
  // The kind is worked out afresh at the tap, because the level may have changed since the row was
  // drawn.
  const RowKind kind = KindOf(id, quickBuyPool ? quickBuyPool->ForMaxGunLevel(save.MaxGunLevel) : nullptr);
  const GunPropertyData& gun = c->gunPropertyDatas[static_cast<size_t>(id)];
  switch (kind) {
    case RowKind::Coins: {
      const double price = c->GetCoinPrice(id);
      // Balance and room are both checked before anything is taken, so a refused purchase costs
      // nothing. A price equal to the balance passes, in line with the button picture chosen in
      // RefreshRow.
      if (save.CoinsNum < price) return Offer(TipsType::NoCoins);
      if (!HasFreeSpace()) return Notice(TipsType::NoSpace);
      c->AddCoins(-price);
      ComAudio::Play(AudioType::StoreBuy);
      // Raised only after the payment: the player pays the price held in `price`, and the row then
      // shows the next one.
      c->RaiseCoinPrice(id);
      if (engine::Entity* row = weaponList[static_cast<size_t>(id)].Get())
        RowParts::SetText(row->transform(), "BuyButton/CoinsImage/BuyMoneyText",
                          ComposeGameController::GetString(c->GetCoinPrice(id)));
      break;
    }
    case RowKind::Diamond: {
      double price = 0;
      if (!PriceOf(gun.diamondPrice, price)) return;
      if (save.DiamondNum < price) return Offer(TipsType::NoDiamond);
      if (!HasFreeSpace()) return Notice(TipsType::NoSpace);
      c->AddDiamond(-static_cast<int>(price));
      ComAudio::Play(AudioType::StoreBuy);
      break;
    }
    case RowKind::Free:
      // A second tap while the row's video plays plays no second video.
      if (ADMgr* ads = ADMgr::instance.Get(); freePending_ && ads && ads->HasPendingReward()) {
        engine::Log::Info("StorePanel: the free gun's video is playing");
        return;
      }
      // CallBack takes no argument, so the chosen gun is remembered here for it.
      adNum = id;
      if (ADMgr* ads = ADMgr::instance.Get(); ads && ads->GetVideo) {
        // Set before the video is requested, because CallBack refuses a reward that arrives while
        // the flag is false.
        freePending_ = true;
        engine::Ref<StorePanel> self(this);
        ads->ShowRewardedVideo(this, [self] {
          if (StorePanel* p = self.Get()) p->CallBack();
        });
      } else {
        // No video yet: the notice, and the tap again once one is ready (stopped by the close).
        StopRoutines(kVideoRoutine);
        StartRoutine(kVideoRoutine, [this, id] { return FreeVideoWait(id); });
      }
      RefreshWeapons();
      // A return and not a break: the gun is owed only after the video, so AfterGunBought must not
      // hand it out here.
      return;
    case RowKind::Locked:
      engine::Log::Error("StorePanel: gun " + std::to_string(id) + " is locked");
      return;
  }
  AfterGunBought(id);
}

// When the wait ends, the tap is repeated only if the panel still exists, is open and a video is
// loaded; otherwise nothing happens until the player taps again.
engine::Routine StorePanel::FreeVideoWait(int id) {
  engine::Ref<StorePanel> self(this);
  return Help::WaitToShowVideo([self, id] {
    StorePanel* p = self.Get();
    if (ADMgr* ads = ADMgr::instance.Get(); p && p->Open() && ads && ads->GetVideo) p->BuyGun(id);
  });
}

// Called only when the price has been taken and room was found. All rows are refreshed, not just
// this one, because the lower balance affects the others: with 100 coins, a gun bought for 60
// leaves 40, and another row priced at 50 changes to the grew button.
void StorePanel::AfterGunBought(int id) {
  ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, id, 1);
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshBuyGun);
  RefreshWeapons();
}

void StorePanel::CallBack() {
  // One gun a video: a reward with no free video of this panel playing pays nothing.
  if (!freePending_) {
    engine::Log::Info("StorePanel: no free gun is owed");
    return;
  }
  // The VideoStoreSend event and the callback given in BuyGun both lead here. Clearing the flag
  // first means that a second arrival for the same video stops at the check above.
  freePending_ = false;
  ComAudio::Play(AudioType::StoreBuy);
  SaveDataCom& save = SaveDataCom::Instance();
  // The list is optional in the save and is created with the first free gun. The id is stored
  // before Add4Guns is called, so the save already holds it when the controller acts.
  if (!save.ExtraGuns) save.ExtraGuns.emplace();
  save.ExtraGuns->push_back(adNum);
  if (ComposeGameController* c = ComposeGameController::Instance()) c->Add4Guns(3);
  save.LastWatchAdGiveGubTime = engine::DateTime::Now();
}

void StorePanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Weapon", btn_Weapon);
  wiring.Need("btn_Privilege", btn_Privilege);
  wiring.Need("WeaponPanel", WeaponPanel);
  wiring.Need("PrivilegePanel", PrivilegePanel);
  wiring.Need("WeaponItem", WeaponItem);
  wiring.Need("PrivilegeItem", PrivilegeItem);
  // Pictures are passed as a plain test for null, unlike the references above. The two content
  // lists are not named, because Init derives them from the row templates.
  wiring.Need("Card1Sprite", Card1Sprite != nullptr);
  wiring.Need("Card2Sprite", Card2Sprite != nullptr);
  wiring.Need("yellowImage", yellowImage != nullptr);
  wiring.Need("grewImage", grewImage != nullptr);
  wiring.Need("yellowBtnImage", yellowBtnImage != nullptr);
  wiring.Need("grewBtnImage", grewBtnImage != nullptr);
  wiring.Need("blueBtnImage", blueBtnImage != nullptr);
}
