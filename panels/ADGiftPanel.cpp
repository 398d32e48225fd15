/*
 * Lists the gift table and pays its rows in order, each for a rewarded video. InitGrid draws the
 * rows against the save's `AdGiftIndex`. A click stores the row in `_AdIndex` with its two
 * buttons, and TryPlayAd shows a video or waits for one. DailyGiftReward then moves the pointer,
 * pays and redraws. It is reached from the video's callback and from the DailyAdGift event, so it
 * checks the pointer itself.
 */
#include "panels/ADGiftPanel.h"

#include <charconv>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"

namespace {
// The wait is started and stopped by this name, so both sides have to use the same one.
constexpr const char* kVideoWait = "WaitToShowVideo";
constexpr int kDeliveryBoxes = 3;

using GamEnum::eDailyAdRewardType;

std::string Localised(const std::string& key) {
  // Without a panel manager the label shows the raw key.
  PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}

// Points into the game manager's own table rather than at a copy. Callers fetch it afresh and must
// expect null when there is no manager.
const std::vector<Class::DailyAdGift>* Table() {
  GameManager* gm = GameManager::instance.Get();
  return gm ? &gm->DailyAdGift : nullptr;
}

// A missing entity or path gives null, which Show and SetText ignore, so a row that lacks one of
// these children is still drawn.
engine::Entity* Child(engine::Entity* e, const char* path) {
  engine::Transform* t = e ? e->transform().Child(path) : nullptr;
  return t ? &t->entity() : nullptr;
}

void Show(engine::Entity* e, bool on) {
  if (e) e->SetActive(on);
}

void SetText(engine::Entity* e, const std::string& text) {
  if (!e) return;
  if (auto* label = e->Get<engine::ui::Text>()) label->SetText(text);
}

// An integer written whole (a row's list position); none for anything else.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // The whole text has to be consumed: "12" gives 12 and "-3" gives -3, while "12a", " 12", "+5",
  // an empty text and a number too large for an int give none.
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

ADGiftPanel::ADGiftPanel(const ADGiftPanel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      _Grid(other._Grid),
      _freeText(other._freeText),
      _SpriteGold(other._SpriteGold),
      _SpriteDiamond(other._SpriteDiamond) {}

bool ADGiftPanel::Open() const { return OnPanelStack(); }

void ADGiftPanel::OnFirstFrame() {
  // Handlers hold a Ref instead of `this`, so one that runs after the panel is gone finds null and
  // does nothing.
  engine::Ref<ADGiftPanel> self(this);
  UIEventListener::OnPress(btn_Close.Get(), [self] {
    // A closed panel takes no input.
    if (ADGiftPanel* p = self.Get(); p && p->Open()) p->Close();
  });
  ComEventCenter::AddListener<>(ComEventTypeEnum::DailyAdGift, CallBack<>(this, &ADGiftPanel::DailyGiftReward));
  listening_ = true;
}

void ADGiftPanel::OnDestroyed() {
  // A panel destroyed before its first frame has no listener to remove. The object and method have
  // to match those given to AddListener.
  if (listening_)
    ComEventCenter::RemoveListener<>(ComEventTypeEnum::DailyAdGift, CallBack<>(this, &ADGiftPanel::DailyGiftReward));
}

void ADGiftPanel::OnEnter() {
  PanelBase::OnEnter();
  if (engine::ui::Text* t = _freeText.Get()) t->SetText(Localised("FREEGET"));
  InitGrid();
}

void ADGiftPanel::OnPause() { PanelBase::OnPause(); }
void ADGiftPanel::OnResume() { PanelBase::OnResume(); }

void ADGiftPanel::OnExit() {
  PanelBase::OnExit();
  StopRoutines(kVideoWait);
  // The wait ended with the panel: its row gets its button back rather than keeping the grey copy
  // into the next opening.
  Help::SetBtnState(true, _btnAd.Get(), _btnGray.Get());
}

// A text that names no kind makes the conversion throw. Turning that into an empty result lets one
// bad row be logged while the rest of the grid is still built.
std::optional<eDailyAdRewardType> ADGiftPanel::RewardTypeOf(const std::string& text) {
  try {
    return Help::ToEnemy<eDailyAdRewardType>(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::shared_ptr<engine::Sprite> ADGiftPanel::GunPicture() {
  const ComposeGameController* c = ComposeGameController::Instance();
  if (!c || !c->AirDropPool) return nullptr;
  const CompoundInterface::AirDropData* drop = c->AirDropPool->ForMaxGunLevel(SaveDataCom::Instance().MaxGunLevel);
  if (!drop) return nullptr;
  // Two lookups lead to the picture. A `randomLevel1` of 5 reads gun row 4, and the number in that
  // row's `resourceID` is the position in `Sprite_Gun`. Each step is range-checked, and a failure
  // gives no picture.
  const int row = drop->randomLevel1 - 1;
  if (row < 0 || row >= static_cast<int>(c->gunPropertyDatas.size())) return nullptr;
  const std::optional<int> picture = WholeNumber(c->gunPropertyDatas[static_cast<size_t>(row)].resourceID);
  if (!picture || *picture < 0 || *picture >= static_cast<int>(c->Sprite_Gun.size())) return nullptr;
  return c->Sprite_Gun[static_cast<size_t>(*picture)];
}

void ADGiftPanel::InitGrid() {
  const std::vector<Class::DailyAdGift>* table = Table();
  if (!table) return;
  engine::Ref<ADGiftPanel> self(this);
  Help::FillGrid(_Grid.Get(), static_cast<int>(table->size()),
                 [self](engine::Entity* cell, int, int index, bool isNew, const std::any&) {
                   if (ADGiftPanel* p = self.Get()) p->InitAdItem(cell, index, isNew);
                 });
}

void ADGiftPanel::InitAdItem(engine::Entity* cell, int index, bool isNew) {
  const std::vector<Class::DailyAdGift>* table = Table();
  if (!cell || !table || index < 0 || index >= static_cast<int>(table->size())) return;
  const Class::DailyAdGift& row = (*table)[static_cast<size_t>(index)];
  const std::optional<eDailyAdRewardType> type = RewardTypeOf(row.RewardType);
  // Cells that survive from an earlier build keep their number, name and click handler, so these
  // are set only on the first cell and on new copies. Everything after this block depends on the
  // save and is redone at every build.
  if (index == 0 || isNew) {
    SetText(Child(cell, "Index/Text"), std::to_string(row.index));
    // The entity name carries the list position, counted from 0, and OnAdClick reads it back to
    // find the row. Renaming a cell would break its claim. The number shown to the player is
    // `row.index`, a separate value from the table.
    cell->SetName(std::to_string(index));
    engine::Entity* button = Child(cell, "ADBtn");
    engine::Entity* grey = Child(cell, "AdButtonGrey");
    Help::SetBtnState(true, button, grey);
    SetText(Child(grey, "Text"), Localised("isLoading"));
    if (auto* click = button ? button->Get<engine::ui::Button>() : nullptr) {
      // The first row is reused at every rebuild: its handler is bound once, not once per build.
      if (index == 0) click->onClick().RemoveAll();
      engine::Ref<ADGiftPanel> self(this);
      engine::Ref<engine::Entity> pressed(button);
      click->onClick().Add([self, pressed] {
        if (ADGiftPanel* p = self.Get()) p->OnAdClick(pressed.Get());
      });
    }
  }
  engine::Entity* picture = Child(cell, "RewardImage");
  auto* image = picture ? picture->Get<engine::ui::Image>() : nullptr;
  auto* place = picture ? &picture->transformAs<engine::ui::UiTransform>() : nullptr;
  engine::Entity* count = Child(cell, "RewardCount");
  if (!type) {
    engine::Log::Error("ADGiftPanel: gift row " + std::to_string(row.index) + " has no reward kind named \"" +
                       row.RewardType + "\"");
    // The count is cleared, and the picture stays as the cell had it.
    SetText(count, "");
  } else if (*type == eDailyAdRewardType::Gun) {
    if (image) image->SetSprite(GunPicture());
    if (place) {
      // Only the height changes; x stays as the template placed it. The gun picture gets a fixed
      // size, unlike the other kinds, which take their sprite's own size.
      place->SetAnchoredPosition({place->anchoredPosition().x, kGunPictureY});
      place->SetSizeDelta({kGunPictureSize, kGunPictureSize});
    }
    SetText(count, "x" + std::to_string(row.RewardNum));
  } else {
    const bool gold = *type == eDailyAdRewardType::Gold;
    if (image) {
      image->SetSprite(gold ? _SpriteGold : _SpriteDiamond);
      // The native size comes from the sprite, so this has to follow SetSprite.
      image->SetNativeSize();
    }
    if (place) place->SetAnchoredPosition({place->anchoredPosition().x, 0});
    std::string amount = std::to_string(row.RewardNum);
    if (gold) {
      const ComposeGameController* c = ComposeGameController::Instance();
      // For gold, `RewardNum` is minutes: 30 asks for the income of 1800 seconds. The amount is
      // worked out again when the gift is paid, so it can differ from the text if the income has
      // changed since this build.
      amount = ComposeGameController::GetString(c ? c->GetTimeMoney(static_cast<float>(row.RewardNum) * 60.0f) : 0.0);
    }
    SetText(count, "x" + amount);
  }
  // With the pointer at 3, the row with index 3 has the red point and no cover, index 2 is covered
  // as "RECEIVED" and index 4 as "locked".
  const int pointer = SaveDataCom::Instance().AdGiftIndex;
  Show(Child(cell, "RedPoint"), row.index == pointer);
  engine::Entity* cover = Child(cell, "ADGray");
  Show(cover, row.index != pointer);
  if (row.index != pointer) SetText(Child(cover, "Text"), Localised(row.index < pointer ? "RECEIVED" : "locked"));
}

void ADGiftPanel::OnAdClick(engine::Entity* pressed) {
  if (!Open() || !pressed) return;
  // The button is a direct child of its cell, so its parent is the entity named with the list
  // position.
  engine::Transform* rowT = pressed->transform().parent();
  if (!rowT) return;
  const std::optional<int> position = WholeNumber(rowT->entity().name());
  const std::vector<Class::DailyAdGift>* table = Table();
  if (!position || !table || *position < 0 || *position >= static_cast<int>(table->size())) {
    engine::Log::Error("ADGiftPanel: no gift row at \"" + rowT->entity().name() + "\"");
    return;
  }
  // Only the claimable row's button is uncovered; a covered one does nothing if it is reached.
  if ((*table)[static_cast<size_t>(*position)].index != SaveDataCom::Instance().AdGiftIndex) return;
  // Kept in members because the video or the wait ends long after this click: WaitEnd and OnExit
  // need the two buttons, and DailyGiftReward needs the position.
  _btnAd = pressed;
  _btnGray = Child(&rowT->entity(), "AdButtonGrey");
  _AdIndex = *position;
  TryPlayAd();
}

void ADGiftPanel::TryPlayAd() {
  ADMgr* ads = ADMgr::instance.Get();
  if (!ads) return;
  engine::Ref<ADGiftPanel> self(this);
  // With no video loaded, the button greys and a wait begins. Any earlier wait is stopped first,
  // so two never run side by side.
  if (!ads->GetVideo) {
    Help::SetBtnState(false, _btnAd.Get(), _btnGray.Get());
    StopRoutines(kVideoWait);
    StartRoutine(kVideoWait, Help::WaitToShowVideo([self] {
                   if (ADGiftPanel* p = self.Get()) p->WaitEnd();
                 }));
    return;
  }
  ads->ShowRewardedVideo(this, [self] {
    if (ADGiftPanel* p = self.Get()) p->DailyGiftReward();
  });
}

void ADGiftPanel::WaitEnd() {
  // The button comes back whether or not a video was loaded. TryPlayAd runs only when there is
  // one, so a failed wait does not start another by itself; the player has to tap again.
  Help::SetBtnState(true, _btnAd.Get(), _btnGray.Get());
  if (ADMgr* ads = ADMgr::instance.Get(); ads && ads->GetVideo) TryPlayAd();
}

void ADGiftPanel::DailyGiftReward() {
  const std::vector<Class::DailyAdGift>* table = Table();
  if (!table || _AdIndex < 0 || _AdIndex >= static_cast<int>(table->size())) {
    engine::Log::Error("ADGiftPanel: no gift row at position " + std::to_string(_AdIndex));
    return;
  }
  // A copy, so the row stays valid through the broadcasts and controller calls below.
  const Class::DailyAdGift row = (*table)[static_cast<size_t>(_AdIndex)];
  SaveDataCom& save = SaveDataCom::Instance();
  // A row already claimed is never paid twice (a second reward for the same video).
  if (row.index < save.AdGiftIndex) {
    engine::Log::Info("ADGiftPanel: gift row " + std::to_string(row.index) + " was already claimed");
    return;
  }
  // The pointer moves before anything is paid, so a second reward that arrives meanwhile fails the
  // check above. Claiming index 2 sets it to 3. A row of unknown kind is passed over in the same
  // way, and the rows after it stay reachable.
  save.AdGiftIndex = engine::math::SaturatingAdd(row.index, 1);
  ComposeGameController* c = ComposeGameController::Instance();
  const std::optional<eDailyAdRewardType> type = RewardTypeOf(row.RewardType);
  if (!type) {
    engine::Log::Error("ADGiftPanel: gift row " + std::to_string(row.index) + " has no reward kind named \"" +
                       row.RewardType + "\"; nothing paid");
  } else if (*type == eDailyAdRewardType::Gun) {
    // The row's number is added to the guns owed in the save. The controller receives the fixed
    // box count instead, whatever that number is.
    save.NeedSendGunNum = engine::math::SaturatingAdd(save.NeedSendGunNum, row.RewardNum);
    if (c) c->Add4Guns(kDeliveryBoxes);
  } else if (*type == eDailyAdRewardType::Gold) {
    // Without a controller the coins are 0, and the event is still sent.
    const double coins = c ? static_cast<double>(c->GetTimeMoney(static_cast<float>(row.RewardNum) * 60.0f)) : 0.0;
    ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, coins);
  } else {
    // Any kind other than guns and gold is paid as diamonds, and InitAdItem draws it that way too.
    // A new kind would need a branch in both places.
    ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, row.RewardNum, 0.0);
  }
  // Drawn after the pointer has moved, so the paid row turns to received and the next one opens.
  InitGrid();
  // The home screen that holds the panel counts the gifts left.
  if (ComposeUIManager* home = ComposeUIManager::Above(entity())) home->SetDailyAd();
}

void ADGiftPanel::Close() {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void ADGiftPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("_Grid", _Grid);
  wiring.Need("_freeText", _freeText);
  wiring.Need("_SpriteGold", _SpriteGold != nullptr);
  wiring.Need("_SpriteDiamond", _SpriteDiamond != nullptr);
}
